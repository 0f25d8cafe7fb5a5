#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace gx {

class Vehicle;

// Keeps a two-wheeler up: a rider's balance as a spring on the roll, leaning into turns as
// far as the speed and turn rate call for. It works about the forward axis only, so it never
// fights a wheelie, a jump or a flip.
class Balance : public Component {
 public:
  float stiffness = 80.f;   // 1/s² per radian of lean error; gravity tips a bike at ~25
  float damping = 14.f;     // 1/s on the roll rate
  float maxLean = 40.f;     // degrees

  // Lean (degrees, positive to the right) a rider takes in a turn at this speed.
  float targetLean(float forwardSpeed, float yawRate, float gravity) const;
  // Angular acceleration (rad/s², world) towards that lean.
  glm::vec3 rollAcceleration(glm::quat rotation, glm::vec3 angularVelocity, glm::vec3 groundUp, float leanDegrees) const;

  Vehicle* vehicle() const;

  void onPhysicsStep() override;
};

}  // namespace gx
