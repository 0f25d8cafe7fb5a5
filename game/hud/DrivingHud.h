#pragma once

namespace gx {
class Object;
class World;
}  // namespace gx

class UIManager;

// The driving controls, shown instead of the on-foot ones while the player drives: the
// steering the player picked (the strip or the slider under the left thumb, or the tilt),
// accelerator and brake under the right, the
// handbrake (drift) or the bike's jump, the nitrous with its video lock, the camera's
// look-back and view buttons. The group carries the scene's one MobileInput and the keys
// and gamepad feed.
class DrivingHud {
 public:
  static void build(gx::World& world, UIManager& ui, gx::Object& hud);
};
