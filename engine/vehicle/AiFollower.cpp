#include "engine/vehicle/AiFollower.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/vehicle/Vehicle.h"
#include "engine/vehicle/VehicleInput.h"

namespace gx {

Vehicle* AiFollower::vehicle() const { return object().getInParent<Vehicle>(); }

void AiFollower::setTarget(glm::vec3 target) {
  target_ = target;
  hasTarget_ = true;
  arrived_ = false;
}

void AiFollower::clearTarget() {
  hasTarget_ = false;
  arrived_ = false;
}

void AiFollower::stop(float forwardSpeed, VehicleInput& out) {
  out.setAccelerator(0.f);
  out.setSteering(0.f);
  // The brake pedal reverses a standing car, so let go of it at walking pace; the handbrake
  // and the car's own hold do the rest.
  out.setBrake(forwardSpeed > 1.f ? 1.f : 0.f);
  out.setHandbrake(1.f);
}

void AiFollower::drive(glm::vec3 position, glm::vec3 forward, glm::vec3 up, float forwardSpeed, VehicleInput& out) {
  out.setHandbrake(0.f);
  out.setBoost(false);
  if (!hasTarget_) {
    stop(forwardSpeed, out);
    return;
  }
  glm::vec3 toTarget = target_ - position;
  toTarget -= up * glm::dot(toTarget, up);
  const float distance = glm::length(toTarget);
  if (distance <= arriveRadius && !passThrough) arrived_ = true;
  if (arrived_) {
    stop(forwardSpeed, out);
    return;
  }
  // Right on the point (a car driving through it): keep going the way it points.
  const glm::vec3 dir = distance > 1e-3f ? toTarget / distance : forward;
  // Positive when the target lies to the right, as positive steering turns.
  const float angle = std::atan2(glm::dot(glm::cross(forward, dir), up), glm::dot(forward, dir)) * math::kRadToDeg;
  out.setSteering(angle / fullLockAngle);

  // Slow enough to stop at the target, and slower the further it has to turn.
  const float stopping = passThrough ? cruiseSpeed
                                     : std::sqrt(2.f * brakingDecel * std::max(0.f, distance - arriveRadius * 0.5f));
  const float turning = cruiseSpeed * std::clamp(1.f - std::abs(angle) / 120.f, 0.3f, 1.f);
  const float wanted = std::min({cruiseSpeed, stopping, turning});
  const float error = wanted - forwardSpeed;
  out.setAccelerator(error > 0.f ? std::clamp(error * 0.5f, 0.f, 1.f) : 0.f);
  // Below 1 m/s the brake pedal would reverse, so only brake while still rolling forward.
  out.setBrake(error < -1.f && forwardSpeed > 1.f ? std::clamp(-error * 0.3f, 0.f, 1.f) : 0.f);
}

void AiFollower::onPhysicsStep() {
  Vehicle* car = vehicle();
  if (!car) return;
  drive(car->position(), car->groundFrame().forward, car->groundFrame().up, car->forwardSpeed(), car->input());
}

void AiFollower::onDisable() {
  // The player takes over from here; no pedal of the AI's stays pressed.
  if (Vehicle* car = vehicle()) {
    car->input().setAccelerator(0.f);
    car->input().setBrake(0.f);
    car->input().setSteering(0.f);
    car->input().setHandbrake(0.f);
  }
}

}  // namespace gx
