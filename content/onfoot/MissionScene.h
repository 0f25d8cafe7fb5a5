#pragma once

namespace gx {
class World;
}

// Ties the city's tutorial pieces to the game once the HUD and the director exist: the
// targets to the mission bubble, the Ferris wheel to the spinners, its ride camera to the
// director and its platform to the ride buttons.
class MissionScene {
 public:
  // Degrees a second: one turn in a minute and a half, slow enough to enjoy the view.
  static constexpr float kWheelTurn = 4.f;

  static void furnish(gx::World& world);
};
