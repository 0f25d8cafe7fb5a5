/*
 * Turns the joint's axes, anchor and limits into a Bullet cone-twist constraint. link()
 * dereferences the Bullet body of each side, so those must exist first; the setters only store
 * values, which count at the next link.
 */
#include "engine/physics/CharacterJoint.h"

#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/physics/BodyState.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/JointState.h"
#include "engine/physics/RigidBody.h"

namespace gx {

void CharacterJoint::link(PhysicsScene&, JointState& st) {
  // Bullet twists about the frame's x axis and swings about its y and z.
  glm::vec3 x = glm::length(twistAxis_) > 1e-5f ? glm::normalize(twistAxis_) : glm::vec3(1.f, 0.f, 0.f);
  // Drops the part along x: twist (1,0,0) with swing (1,1,0) leaves (0,1,0).
  glm::vec3 y = swingAxis_ - x * glm::dot(swingAxis_, x);
  // A swing axis parallel to the twist leaves nothing to normalise, so world up stands in, or
  // world x when the twist is nearly vertical.
  if (glm::length(y) < 1e-5f) y = std::abs(x.y) < 0.9f ? glm::vec3(0.f, 1.f, 0.f) - x * x.y : glm::vec3(1.f, 0.f, 0.f) - x * x.x;
  y = glm::normalize(y);
  glm::vec3 z = glm::cross(x, y);
  btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
  btTransform inA(basis, toBt(anchor()));
  btRigidBody& a = *st.body->state()->body;
  std::unique_ptr<btConeTwistConstraint> c;
  if (st.connected) {
    btRigidBody& b = *st.connected->state()->body;
    // Carrying A's frame through world space into B makes both frames coincide now, so the current
    // pose is the zero angle.
    c = std::make_unique<btConeTwistConstraint>(a, b, inA, b.getWorldTransform().inverse() * a.getWorldTransform() * inA);
  } else {
    c = std::make_unique<btConeTwistConstraint>(a, inA);
  }
  auto rad = [](float deg) { return std::clamp(deg, 0.f, 177.f) * math::kDegToRad; };
  c->setLimit(rad(swing1Limit_), rad(swing2Limit_), rad(twistLimit_));
  st.constraint = std::move(c);
}

}  // namespace gx
