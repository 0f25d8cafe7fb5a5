/*
 * Builds the Bullet constraint that holds a body to another, or to the world, as they stand when
 * the scene links the joint.
 */
#include "engine/physics/FixedJoint.h"

#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>

#include "engine/physics/BodyState.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/JointState.h"
#include "engine/physics/RigidBody.h"

namespace gx {

void FixedJoint::link(PhysicsScene&, JointState& st) {
  btRigidBody& a = *st.body->state()->body;
  btTransform inA(btQuaternion::getIdentity(), toBt(anchor()));
  btTransform world = a.getWorldTransform() * inA;
  if (st.connected) {
    btRigidBody& b = *st.connected->state()->body;
    // The same world point and axes seen from b: with no rotation, a at x 2, anchor 1 and b at 5
    // give -2.
    st.constraint = std::make_unique<btFixedConstraint>(a, b, inA, b.getWorldTransform().inverse() * world);
  } else {
    st.constraint = std::make_unique<btFixedConstraint>(a, btTypedConstraint::getFixedBody(), inA, world);
  }
}

}  // namespace gx
