#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class MobileInput;

// Keys and gamepad on the driving controls, through the same input layer as walking: the
// "Vertical" axis (W/S, arrows, left stick) is the accelerator forwards and the brake
// backwards, "Horizontal" steers, the gamepad's "Throttle" and "Brake" triggers are the
// pedals, Space the handbrake, Left Shift the nitrous, E (or the right shoulder) the bike's
// jump. A reading is passed on only when it
// changes, so the touch controls are never overridden by keys nobody touches.
class DrivingKeys : public gx::Component {
 public:
  gx::Ref<MobileInput> setter;

  void onFrame() override;
  void onDisable() override;

 private:
  struct Reading {
    float accel = 0.f, brake = 0.f, steer = 0.f, ebrake = 0.f;
    bool boost = false;
  };
  void pass(const Reading& now);
  Reading last_;
};
