#pragma once

namespace gx {
class World;
}  // namespace gx

class PlayerController;

// What the camera app films with: a camera held out at arm's length before the player's
// face, and his whole body, hats and all, for it to see. Both ride on the player and stay
// hidden until the camera app opens.
class SelfieRig {
 public:
  static void build(gx::World& world, PlayerController& player);
};
