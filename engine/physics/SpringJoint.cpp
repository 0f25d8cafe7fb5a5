/*
 * Before a step, finds how far the anchors' distance lies outside its allowed range and applies
 * one spring and damper impulse, with its opposite on a connected body that can move. Within the
 * range nothing acts, not even the damper.
 */
#include "engine/physics/SpringJoint.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/physics/BodyState.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/JointState.h"
#include "engine/physics/RigidBody.h"

namespace gx {

void SpringJoint::beforeStep(PhysicsScene&, JointState& st, float dt) {
  btRigidBody& a = *st.body->state()->body;
  btRigidBody* b = st.connected ? st.connected->state()->body.get() : nullptr;
  btVector3 pa = a.getWorldTransform() * toBt(anchor());
  btVector3 pb = b ? b->getWorldTransform() * toBt(st.connectedAnchor) : toBt(st.connectedAnchor);
  btVector3 d = pb - pa;
  float length = d.length();
  // The nearest allowed length: with a range of 0 to 2, a length of 3 rests at 2, so stretch is 1
  // long. A maximum below the minimum counts as the minimum.
  float rest = std::clamp(length, minDistance(), std::max(minDistance(), maxDistance()));
  if (length == rest || length < 1e-6f) return;
  btVector3 stretch = d - d * (rest / length);
  float invMass = a.getInvMass() + (b ? b->getInvMass() : 0.f);
  if (invMass <= 0.f) return;
  float m = 1.f / invMass;
  btVector3 ra = pa - a.getCenterOfMassPosition();
  btVector3 relative = a.getVelocityInLocalPoint(ra);
  if (b) relative -= b->getVelocityInLocalPoint(pb - b->getCenterOfMassPosition());
  // Solved implicitly, so no stiffness can blow up; the damper works on the whole relative
  // motion, which keeps a carried prop from orbiting the hand.
  float k = std::max(0.f, spring()), c = std::max(0.f, damper());
  btVector3 target = (relative + stretch * (dt * k / m)) / (1.f + dt * c / m + dt * dt * k / m);
  btVector3 impulse = (target - relative) * m;
  // Impulse over time is the mean force of the step; a joint that breaks applies none of it.
  if (impulse.length() / dt > breakForce()) {
    st.broken = true;
    return;
  }
  a.applyImpulse(impulse, ra);
  a.activate(true);
  if (b && b->getInvMass() > 0.f) {
    b->applyImpulse(-impulse, pb - b->getCenterOfMassPosition());
    b->activate(true);
  }
}

}  // namespace gx
