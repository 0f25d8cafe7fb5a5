#pragma once

namespace gx {
class Runtime;
}

// The console's hold on the player's weapons: switching, and the "weapon" state section.
class WeaponCommands {
 public:
  static void registerAll(gx::Runtime& rt);
};
