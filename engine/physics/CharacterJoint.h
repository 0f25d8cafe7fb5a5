#pragma once

#include "engine/physics/Joint.h"

namespace gx {

// A ball joint with a twist about `twistAxis` and a cone of swing around it, for ragdolls.
// Angles in degrees; the twist range is symmetric about the pose at link time.
class CharacterJoint : public Joint {
 public:
  glm::vec3 twistAxis() const { return twistAxis_; }
  void setTwistAxis(glm::vec3 axis) { twistAxis_ = axis; }
  glm::vec3 swingAxis() const { return swingAxis_; }
  void setSwingAxis(glm::vec3 axis) { swingAxis_ = axis; }
  float twistLimit() const { return twistLimit_; }
  void setTwistLimit(float degrees) { twistLimit_ = degrees; }
  float swing1Limit() const { return swing1Limit_; }
  void setSwing1Limit(float degrees) { swing1Limit_ = degrees; }
  float swing2Limit() const { return swing2Limit_; }
  void setSwing2Limit(float degrees) { swing2Limit_ = degrees; }

 protected:
  void link(PhysicsScene& scene, JointState& state) override;

 private:
  glm::vec3 twistAxis_{1.f, 0.f, 0.f};
  glm::vec3 swingAxis_{0.f, 1.f, 0.f};
  float twistLimit_ = 20.f;
  float swing1Limit_ = 40.f;
  float swing2Limit_ = 40.f;
};

}  // namespace gx
