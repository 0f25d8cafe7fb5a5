#pragma once

namespace gx {
class Runtime;
}

// The console's hold on the player's weapons: switching, and the "weapon" and "grab" state sections.
class WeaponCommands {
 public:
  static void registerAll(gx::Runtime& rt);
};
