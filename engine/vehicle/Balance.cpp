/*
 * Each physics step turns the car's forward speed and yaw rate into a wanted lean, and that into a
 * roll acceleration added to the car. Nothing is kept between steps.
 */
#include "engine/vehicle/Balance.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/vehicle/Vehicle.h"

namespace gx {

Vehicle* Balance::vehicle() const { return object().getInParent<Vehicle>(); }

float Balance::targetLean(float forwardSpeed, float yawRate, float gravity) const {
  // Also keeps the division below from meeting zero.
  if (gravity <= 0.f) return 0.f;
  // The lean at which gravity balances the turn's pull: tan(lean) = v·ω / g.
  const float lean = std::atan(forwardSpeed * yawRate / gravity) * math::kRadToDeg;
  // At 10 m/s, 1 rad/s and 9.81 m/s² the lean comes to about 45.5 degrees, held to 40 by default.
  return std::clamp(lean, -maxLean, maxLean);
}

glm::vec3 Balance::rollAcceleration(glm::quat rotation, glm::vec3 angularVelocity, glm::vec3 groundUp,
                                    float leanDegrees) const {
  const glm::vec3 forward = math::forward(rotation);
  const glm::vec3 up = math::up(rotation);
  // Leaning right is a negative turn about forward (it takes up towards +x).
  const glm::vec3 wanted = glm::angleAxis(-leanDegrees * math::kDegToRad, forward) * groundUp;
  // Sine of the angle still to roll, signed about forward: upright with 10 degrees wanted gives
  // -0.174, or -13.9 rad/s² at stiffness 80 without roll.
  const float error = glm::dot(glm::cross(up, wanted), forward);
  const float rollRate = glm::dot(angularVelocity, forward);
  return forward * (stiffness * error - damping * rollRate);
}

void Balance::onPhysicsStep() {
  Vehicle* car = vehicle();
  if (!car || !car->body()) return;
  const glm::vec3 up = car->groundFrame().up;
  // Used when there is no physics world to ask.
  float g = 9.81f;
  if (PhysicsWorld* world = physicsWorldOf(object().runtime())) g = glm::length(world->gravity());
  const float lean = targetLean(car->forwardSpeed(), glm::dot(car->angularVelocity(), up), g);
  car->addAngularAcceleration(rollAcceleration(car->rotation(), car->angularVelocity(), up, lean));
}

}  // namespace gx
