/*
 * Keeps a joint's settings and passes its coming and going to the scene, which owns the actual
 * linking. state_ exists only while the joint is registered there, so it also tells whether there
 * is anything to remove.
 */
#include "engine/physics/Joint.h"

#include "engine/core/CloneMap.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics/JointState.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace gx {

Joint::Joint() = default;

// state_ is left out: a copy starts unregistered and gets its own link once enabled.
Joint::Joint(const Joint& other)
    : Component(other),
      connectedBody_(other.connectedBody_),
      anchor_(other.anchor_),
      connectedAnchor_(other.connectedAnchor_),
      autoConfigure_(other.autoConfigure_),
      breakForce_(other.breakForce_) {}

Joint::~Joint() {
  if (state_) physicsWorldOf(runtime())->scene().removeJoint(*this);
}

void Joint::onEnable() {
  if (PhysicsWorld* w = physicsWorldOf(runtime())) w->scene().addJoint(*this);
}

void Joint::onDisable() {
  if (state_) physicsWorldOf(runtime())->scene().removeJoint(*this);
}

void Joint::onCloned(const CloneMap& map) { connectedBody_.reset(map.map(connectedBody_.get())); }

void Joint::relink() {
  // Only the link is dropped; the next step makes it again from the new settings and the poses of
  // that moment. A broken joint is left alone, or it would be unlinked twice.
  if (state_ && !state_->broken) physicsWorldOf(runtime())->scene().unlinkJoint(*this);
}

void Joint::setConnectedBody(RigidBody* body) {
  connectedBody_.reset(body);
  relink();
}

void Joint::setAnchor(glm::vec3 anchor) {
  anchor_ = anchor;
  relink();
}

void Joint::setConnectedAnchor(glm::vec3 anchor) {
  connectedAnchor_ = anchor;
  relink();
}

void Joint::setAutoConfigureConnectedAnchor(bool on) {
  autoConfigure_ = on;
  relink();
}

void Joint::setBreakForce(float force) {
  breakForce_ = force;
  relink();
}

bool Joint::linked() const { return state_ && state_->linked; }

}  // namespace gx
