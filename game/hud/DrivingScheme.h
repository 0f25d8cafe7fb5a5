#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/startup/DrivingPrefs.h"

namespace gx {
class Object;
}

class MobileInput;
class SteerPad;
class SteerWheel;
class TiltSteer;

// Puts the steering the player picked in the settings on the driving controls each time
// they come up: the buttons, the slider or the tilt, at its sensitivity. The other two stay
// away, so no hidden control steers; the keys and a gamepad steer in every scheme.
class DrivingScheme : public gx::Component {
 public:
  gx::Ref<MobileInput> setter;
  gx::Ref<SteerPad> pad;
  gx::Ref<SteerWheel> wheel;
  gx::Ref<TiltSteer> tilt;
  // The line that tells a tilting player the screen has no steering control.
  gx::Ref<gx::Object> tiltHint;

  void onEnable() override;
  SteerScheme scheme() const { return scheme_; }

 private:
  SteerScheme scheme_ = SteerScheme::Buttons;
};
