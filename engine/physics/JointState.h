#pragma once

// A joint's live link; internal to the module.

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <glm/vec3.hpp>
#include <cstddef>
#include <memory>

namespace gx {

class RigidBody;

struct JointState {
  RigidBody* body = nullptr;
  RigidBody* connected = nullptr;  // null: the world
  std::unique_ptr<btTypedConstraint> constraint;
  glm::vec3 connectedAnchor{0.f};
  bool linked = false;
  size_t index = 0;      // in the scene's list of joints
  bool inWorld = false;  // both bodies are in Bullet's world, and so is the constraint if any
  bool broken = false;
};

}  // namespace gx
