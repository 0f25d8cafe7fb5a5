#pragma once

namespace gx {
class Runtime;
}

// Console commands and the "car" state section: the cars about, going to one's door, and
// driving through the real touch controls.
class CarCommands {
 public:
  static void registerAll(gx::Runtime& rt);
};
