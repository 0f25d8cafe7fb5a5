#pragma once

namespace gx {
class World;
}

class GameManager;

// What a game scene needs to drive: the chase camera rig (switched off until the player
// gets in), the car templates handed to the director, and the keys and gamepad on the
// driving controls.
class DrivingScene {
 public:
  static void furnish(gx::World& world, GameManager& director);
};
