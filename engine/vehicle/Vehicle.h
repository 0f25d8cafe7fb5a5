#pragma once

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/vehicle/GroundFrame.h"
#include "engine/vehicle/VehicleInput.h"
#include "engine/vehicle/VehicleMotion.h"

namespace gx {

class Balance;
class DrivingAssist;
class PhysicsWorld;
class RigidBody;
class VehicleEngine;
class Wheel;

// A drivable car: the RigidBody on the same object is the chassis, the Wheel components
// among its children are the raycast suspension and tyres, a VehicleEngine among them
// drives it. Every physics step it turns the current inputs into spring, tyre, brake and
// drag forces on the chassis.
class Vehicle : public Component {
 public:
  // Per-car settings the game reads.
  int id = 0;                  // garage id: index of this car's kind in the director's list
  bool culling = false;        // the car switches itself off when far or unseen
  float cameraHeight = 0.f;    // added to the chase camera's base height, m
  float cameraDistance = 0.f;  // added to the chase camera's base distance, m

  // Handling.
  float maxSteerAngle = 32.f;     // degrees at full lock
  float steerRate = 160.f;        // degrees per second the front wheels turn
  float brakeForce = 16000.f;     // N over all wheels at full brake
  float handbrakeForce = 3000.f;  // N over the handbraked wheels
  float handbrakeGrip = 0.5f;     // sideways grip left to handbraked wheels
  float gripRecovery = 1.5f;      // per second the rear grip comes back after the handbrake
  float lateralStiffness = 0.5f;  // share of a tyre's sideways sliding it stops per step
  float antiRoll = 9000.f;        // N per m of compression difference across an axle
  float dragCoefficient = 0.4f;   // N per (m/s)²
  float rollingResistance = 0.015f;
  uint32_t groundMask = 0xffffffffu;  // layers the wheels stand on

  VehicleInput& input() { return input_; }
  const VehicleInput& input() const { return input_; }

  // State after the last physics step.
  RigidBody* body() const { return body_.get(); }
  VehicleEngine* engine() const { return engine_.get(); }
  const std::vector<Ref<Wheel>>& wheels() const { return wheels_; }
  int groundedWheelCount() const { return grounded_; }
  const GroundFrame& groundFrame() const { return groundFrame_; }
  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 velocity() const;
  glm::vec3 angularVelocity() const;  // rad/s, world
  float speed() const;
  float forwardSpeed() const;  // m/s along the car's forward axis, negative backwards
  float steerAngle() const { return steerAngle_; }  // degrees
  // Degrees between where the car points and where it goes, positive to the right.
  float slipAngle() const;
  float wheelbase() const { return wheelbase_; }
  VehicleMotion motion() const;
  // Opposite to gravity; straight up when there is none.
  glm::vec3 worldUp() const;
  // The physics step at the car's start over 0.01 s: smoothing rates are scaled by it.
  float stepFactor() const { return stepFactor_; }

  // Helpers (assist, flip control, balance) steer the chassis through these.
  void addForce(glm::vec3 force);
  void addAngularAcceleration(glm::vec3 radPerSecSquared);

  void onStart() override;
  void onPhysicsStep() override;

 private:
  struct Axle {
    Ref<Wheel> left, right;
  };
  void gatherParts();
  void stepWheel(Wheel& wheel, float driveShare, float brake, float dt);
  void applyAntiRoll();
  void placeWheel(Wheel& wheel);

  VehicleInput input_;
  Ref<RigidBody> body_;
  Ref<VehicleEngine> engine_;
  Ref<DrivingAssist> assist_;
  Ref<Balance> balance_;
  std::vector<Ref<Wheel>> wheels_;
  std::vector<Axle> axles_;
  PhysicsWorld* physics_ = nullptr;
  GroundFrame groundFrame_;
  int grounded_ = 0;
  int drivenCount_ = 0;
  float steerAngle_ = 0.f;
  float rearGrip_ = 1.f;  // share of sideways grip the handbraked wheels have now
  float wheelbase_ = 2.5f;
  float stepFactor_ = 2.f;
  bool warned_ = false;
};

}  // namespace gx
