#pragma once

namespace gx {
class Runtime;
}

// The console's view of a game on foot: place and turn the player, press HUD controls by
// their field names, and the state sections scripts check.
class OnFootCommands {
 public:
  static void registerAll(gx::Runtime& rt);
};
