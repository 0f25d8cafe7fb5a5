#pragma once

#include "engine/core/Component.h"

namespace gx {

class Vehicle;

// Help for a thumb on a touch screen: less steering lock at speed, counter-steering in a
// slide, downforce, and a damper
// on yaw the steering did not ask for, so a car does not spin out by itself. With the
// handbrake pulled it lets much more yaw through, or drifting would be impossible, but still
// catches a drift before it becomes a spin.
class DrivingAssist : public Component {
 public:
  float minSteerScale = 0.35f;   // share of full lock left at fadeSpeed and above
  float fadeSpeed = 35.f;        // m/s
  float downforce = 1.2f;        // N per (m/s)²
  float yawDamping = 5.f;        // 1/s on the yaw rate beyond what the steering asks
  float yawTolerance = 0.25f;    // rad/s of extra yaw let through
  float driftTolerance = 0.5f;   // rad/s more of it with the handbrake pulled
  float gripAcceleration = 12.f; // m/s² of cornering the tyres hold

  float counterSteer = 0.8f;     // share of a slide's angle the front wheels turn into it

  // 0..1 of full steering lock at this speed.
  float steeringScale(float speed) const;
  // Degrees added to the steering while the car slides `slipDegrees` off its heading
  // (positive: moving to the right of where it points). Pointing the front wheels where the
  // car goes is what keeps a drift a drift.
  float counterSteerAngle(float slipDegrees) const;
  // Angular acceleration about the car's up axis (rad/s²) that takes away yaw beyond what
  // the steering asks for; it never adds any.
  float yawCorrection(float yawRate, float forwardSpeed, float steerDegrees, float wheelbase, bool drifting) const;

  Vehicle* vehicle() const;

  void onPhysicsStep() override;
};

}  // namespace gx
