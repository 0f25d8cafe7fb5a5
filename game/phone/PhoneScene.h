#pragma once

namespace gx {
class World;
}  // namespace gx

// Puts the phone into a game scene that has its HUD and director: the phone's screens and
// the cheat codes from the game's data.
class PhoneScene {
 public:
  static void furnish(gx::World& world);
};
