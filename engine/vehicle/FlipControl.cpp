#include "engine/vehicle/FlipControl.h"

#include <glm/geometric.hpp>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/Vehicle.h"

namespace gx {

Vehicle* FlipControl::vehicle() const { return object().getInParent<Vehicle>(); }

glm::vec3 FlipControl::airAcceleration(glm::quat rotation, glm::vec3 angularVelocity, glm::vec3 worldUp, float yaw,
                                       float pitch) const {
  const glm::vec3 up = math::up(rotation);
  const glm::vec3 right = math::right(rotation);
  // A positive turn about the right axis tips the nose down, as a positive pitch does.
  glm::vec3 a = up * (yaw * yawAcceleration) + right * (pitch * pitchAcceleration);
  if (correction_ > 0.f) {
    // A spring pulling the car's up towards the sky, damped on the tumbling part of the
    // spin only: spinning flat about its own up is harmless.
    const glm::vec3 tumble = angularVelocity - up * glm::dot(angularVelocity, up);
    a += correction_ * (glm::cross(up, worldUp) * 2.f - tumble * 0.5f);
  }
  return a;
}

void FlipControl::onPhysicsStep() {
  Vehicle* car = vehicle();
  if (!car || !car->body()) return;
  const float dt = runtime().time().fixedDeltaTime();
  if (car->groundedWheelCount() == 0) {
    car->addAngularAcceleration(airAcceleration(car->rotation(), car->angularVelocity(), car->worldUp(),
                                                car->input().yaw(), car->input().pitch()));
  }
  rightWhenStuck(*car, dt);
}

void FlipControl::rightWhenStuck(Vehicle& car, float dt) {
  const glm::vec3 up = math::up(car.rotation());
  const bool stuck = car.groundedWheelCount() == 0 && glm::dot(up, car.worldUp()) < 0.3f && car.speed() < 1.f;
  stuckTimer_ = stuck ? stuckTimer_ + dt : 0.f;
  if (stuckTimer_ < stuckTime) return;
  stuckTimer_ = 0.f;
  glm::vec3 heading = math::forward(car.rotation());
  const glm::vec3 sky = car.worldUp();
  heading -= sky * glm::dot(heading, sky);
  if (glm::length(heading) < 1e-3f) heading = glm::cross(math::right(car.rotation()), sky);
  car.transform().setPositionAndRotation(car.position() + sky * 1.5f, math::lookRotation(glm::normalize(heading), sky));
  car.body()->setVelocity(glm::vec3(0.f));
  car.body()->setAngularVelocity(glm::vec3(0.f));
}

}  // namespace gx
