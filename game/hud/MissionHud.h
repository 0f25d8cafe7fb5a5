#pragma once

namespace gx {
class Object;
class World;
}  // namespace gx

class UIManager;

// The tutorial on the HUD: the mission button under the gift in the top left, its speech
// bubble with the current step and the note of the reward; and the Ferris wheel's ride
// buttons.
class MissionHud {
 public:
  // The mission element, with `Mission` on it; it goes under `hud`, below every panel.
  static gx::Object& build(gx::World& world, UIManager& ui, gx::Object& hud);
};
