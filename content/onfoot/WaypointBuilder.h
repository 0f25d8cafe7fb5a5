#pragma once

namespace gx {
class World;
}  // namespace gx

class GameManager;

// The waypoint in the world, hidden until the player sets one on the map: a gold pillar
// seen from streets away, standing in a tall volume tagged "Finish" that the player (or his
// car) reaches at any height, and the arrow that floats in front of him pointing at it.
class WaypointBuilder {
 public:
  static constexpr float kPlayerArrowReach = 4.f;
  static constexpr float kCarArrowHeight = 1.2f;
  static constexpr float kCarArrowReach = 9.f;

  static void build(gx::World& world, GameManager& director);
};
