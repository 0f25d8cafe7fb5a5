#pragma once

namespace gx {
class Runtime;
}

// Console commands and the state section of the shop and the save files.
class EconomyCommands {
 public:
  static void registerAll(gx::Runtime& rt);
};
