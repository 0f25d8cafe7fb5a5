#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/vehicles/SteeringRamp.h"

namespace gx {
class Animator;
class Object;
class Vehicle;
class Wheel;
}  // namespace gx

class MobileInput;

// The driving input of a car the player can take; the car's door zone is its child. It is
// switched on only while the player drives this car, and then hands the scene's driving
// controls to the car every physics step.
class MobileInputGet : public gx::Component {
 public:
  static constexpr float kJumpImpulse = 400.f;  // N·s upwards

  gx::Ref<gx::Vehicle> vp;
  gx::Ref<MobileInput> setter;
  float flipFactor = 1.f;
  bool useAccelerometer = true;
  gx::Ref<gx::Object> man, deer;
  gx::Ref<gx::Object> firstPresonViewTarget;
  gx::Ref<gx::Animator> manAnim;
  gx::Ref<gx::Animator> pewChair;
  gx::Ref<gx::Wheel> backWheel;

  void onCreate() override;
  void onStart() override;
  void onEnable() override;
  void onPhysicsStep() override;

  void ShowDriver(bool show);
  void ResetAccelerometerInput();
  void ResetDriveInput();
  void Jump();
  // Brake, handbrake and boost of the car let go as well: a parked car holds nothing.
  void ReleaseControls();
  // What the thumb asked for after the ramp, for the state dump.
  float steering() const { return ramp_.value(); }

 private:
  void findParts();

  SteeringRamp ramp_;
  // The phone's pose when the player got in counts as level: tilting from there steers in
  // the air, however the player holds the phone.
  glm::vec3 restTilt_{0.f, 0.f, -1.f};
};
