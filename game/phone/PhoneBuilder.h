#pragma once

namespace gx {
class World;
}  // namespace gx

class ITovo;
class UIManager;

// The phone's screens on the HUD: the phone itself (its frame, the clock, the home screen's
// app icons and the cheat, car and coin apps that slide in over it), the camera app's own
// screen and the photo's preview. Every element is named after the field or operation it
// serves, so scripts reach them by name.
class PhoneBuilder {
 public:
  static ITovo& build(gx::World& world, UIManager& ui);
};
