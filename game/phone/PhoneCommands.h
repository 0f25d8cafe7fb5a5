#pragma once

namespace gx {
class Runtime;
}

// The phone's state sections: "phone", "cheats" and "selfie".
class PhoneCommands {
 public:
  static void registerAll(gx::Runtime& rt);
};
