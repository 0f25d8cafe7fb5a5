#pragma once

#include "engine/physics/Joint.h"

namespace gx {

// Holds the two bodies in the pose they had when the link was made.
class FixedJoint : public Joint {
 protected:
  void link(PhysicsScene& scene, JointState& state) override;
};

}  // namespace gx
