#pragma once

#include "engine/physics/Joint.h"

namespace gx {

// Pulls the anchors together once they are more than maxDistance apart (and pushes them
// apart below minDistance). Solved implicitly, so a stiff spring on a light prop stays calm.
class SpringJoint : public Joint {
 public:
  float spring() const { return spring_; }
  void setSpring(float k) { spring_ = k; }
  float damper() const { return damper_; }
  void setDamper(float c) { damper_ = c; }
  float minDistance() const { return minDistance_; }
  void setMinDistance(float d) { minDistance_ = d; }
  float maxDistance() const { return maxDistance_; }
  void setMaxDistance(float d) { maxDistance_ = d; }

 protected:
  void beforeStep(PhysicsScene& scene, JointState& state, float step) override;

 private:
  float spring_ = 10.f;
  float damper_ = 0.2f;
  float minDistance_ = 0.f;
  float maxDistance_ = 0.f;
};

}  // namespace gx
