#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace gx {

// The car's engine and gearbox: a torque curve over engine speed, an automatic that shifts
// on engine speed, a top speed, and nitrous on cars that have it. It sits on the car or one
// of its children; the car asks it for the drive force every physics step.
class VehicleEngine : public Component {
 public:
  float maxTorque = 420.f;        // N·m at the peak of the curve
  float idleRpm = 1000.f;
  float peakRpm = 4500.f;
  float maxRpm = 7000.f;
  std::vector<float> gearRatios{3.3f, 2.1f, 1.5f, 1.15f, 0.92f, 0.76f};
  float reverseRatio = 3.2f;
  float finalDrive = 3.4f;
  float topSpeed = 50.f;          // m/s
  float reverseTopSpeed = 12.f;   // m/s
  bool canBoost = false;
  float boostFactor = 1.7f;       // drive force while boosting
  float boostTopSpeed = 1.25f;    // times topSpeed while boosting
  float shiftTime = 0.25f;        // s without drive while a gear changes
  float engineBraking = 1500.f;   // N holding the car back with the pedal up

  // Total force at the driven tyres, along the car's forward axis (negative in reverse),
  // for one physics step of `dt` at `forwardSpeed` m/s; moves the gearbox along. With the
  // pedal up it is the engine braking, against the motion.
  float driveForce(float forwardSpeed, float throttle, bool reverse, bool boost, float wheelRadius, float dt);

  bool boosting() const { return boosting_; }
  int gear() const { return gear_; }  // 1.., -1 reverse
  float rpm() const { return rpm_; }
  // 0..1 of the peak torque at that engine speed.
  float torqueCurve(float rpm) const;

 private:
  int gear_ = 1;
  float rpm_ = 0.f;
  float shiftTimer_ = 0.f;
  bool boosting_ = false;
};

}  // namespace gx
