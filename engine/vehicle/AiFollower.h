#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace gx {

class Vehicle;
class VehicleInput;

// Drives its car to a target point: steers at it, holds a cruising speed, slows for sharp
// turns and for the arrival, and stands on the brake once there.
class AiFollower : public Component {
 public:
  float cruiseSpeed = 14.f;    // m/s
  float arriveRadius = 4.f;    // m
  float fullLockAngle = 35.f;  // degrees off the target at which it steers fully
  float brakingDecel = 5.f;    // m/s² it plans to brake with before the target
  // A car on a route drives on through its target (the next one is set as it passes)
  // instead of braking to a stand there.
  bool passThrough = false;

  void setTarget(glm::vec3 target);
  void clearTarget();
  bool hasTarget() const { return hasTarget_; }
  glm::vec3 target() const { return target_; }
  bool arrived() const { return arrived_; }

  // The inputs for one step of a car at `position` facing `forward` (on ground whose up is
  // `up`) and moving at `forwardSpeed`.
  void drive(glm::vec3 position, glm::vec3 forward, glm::vec3 up, float forwardSpeed, VehicleInput& out);

  Vehicle* vehicle() const;

  void onPhysicsStep() override;
  void onDisable() override;

 private:
  static void stop(float forwardSpeed, VehicleInput& out);

  glm::vec3 target_{0.f};
  bool hasTarget_ = false;
  bool arrived_ = false;
};

}  // namespace gx
