#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace gx {

class Vehicle;

// The car in the air: the yaw and pitch inputs turn it, and the rotation correction rights
// it so that an ordinary jump lands on the wheels. Stunt mode sets the correction to zero
// so that flips are the player's own. A car left on its roof is put back on its wheels
// either way: that is no stunt, just a stuck player.
class FlipControl : public Component {
 public:
  float yawAcceleration = 6.f;    // rad/s² at full yaw input
  float pitchAcceleration = 7.f;  // rad/s² at full pitch input
  float stuckTime = 2.f;          // s on its roof or side before the car is put right

  FlipControl() = default;
  explicit FlipControl(float correction) : initialCorrection_(correction), correction_(correction) {}

  float rotationCorrection() const { return correction_; }
  void setRotationCorrection(float correction) { correction_ = correction; }
  void resetRotationCorrection() { correction_ = initialCorrection_; }
  float initialRotationCorrection() const { return initialCorrection_; }

  // Angular acceleration (rad/s², world) for a car in the air.
  glm::vec3 airAcceleration(glm::quat rotation, glm::vec3 angularVelocity, glm::vec3 worldUp, float yaw,
                            float pitch) const;

  Vehicle* vehicle() const;

  void onPhysicsStep() override;

 private:
  void rightWhenStuck(Vehicle& car, float dt);

  float initialCorrection_ = 4.f;
  float correction_ = 4.f;
  float stuckTimer_ = 0.f;
};

}  // namespace gx
