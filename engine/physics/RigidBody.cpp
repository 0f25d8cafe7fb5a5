/*
 * Holds a body's settings as plain fields and passes them to a Bullet body while state_ exists.
 * Enabling asks the run's physics scene to add the body; disabling and destruction have it
 * removed. Changed settings go through applySettings(), while velocities, forces and torques go
 * straight to Bullet and wake the body. Poses come from the state's last two steps, or from the
 * transform when the body is parked or, for drawing, was moved since.
 */
#include "engine/physics/RigidBody.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BodyState.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"

namespace gx {

namespace {

// One NaN handed to Bullet spreads to every body it touches within a step, and the city is
// lost; a caller's bad number is refused here, once, where it would enter.
bool refusedAsNotFinite(const char* what, glm::vec3 v, const Object& o) {
  // One bad component refuses the whole vector; infinities count as bad, like NaN.
  if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return false;
  Log::warn(fmt::format("rigid body \"{}\": refused a {} that is not finite ({}, {}, {})", o.name(), what, v.x, v.y, v.z));
  return true;
}

}  // namespace

RigidBody::RigidBody() = default;

// state_ is left out on purpose: it belongs to one component, and the copy gets a Bullet body
// through its own onEnable(). The velocities copied are the fields, not what Bullet has at that
// moment.
RigidBody::RigidBody(const RigidBody& other)
    : Component(other),
      mass_(other.mass_),
      velocity_(other.velocity_),
      angularVelocity_(other.angularVelocity_),
      kinematic_(other.kinematic_),
      detectCollisions_(other.detectCollisions_),
      useGravity_(other.useGravity_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      sleepSpin_(other.sleepSpin_) {}

RigidBody::~RigidBody() {
  // Checked first because a body that never entered a scene has nothing to remove, and its run may
  // have no physics world.
  if (state_) physicsWorldOf(runtime())->scene().removeBody(*this, false);
}

void RigidBody::onEnable() {
  // Without a world the component still works as a store: setters keep their values, getters
  // return them, and forces are dropped.
  if (PhysicsWorld* w = physicsWorldOf(runtime())) w->scene().addBody(*this);
}

void RigidBody::onDisable() {
  if (state_) physicsWorldOf(runtime())->scene().removeBody(*this, true);
}

void RigidBody::applySettings() {
  if (state_) physicsWorldOf(runtime())->scene().applyBodySettings(*this);
}

void RigidBody::setMass(float mass) {
  // Written as !(mass > 0) because NaN fails every comparison; mass <= 0 would let it through.
  if (!(mass > 0.f) || !std::isfinite(mass)) {
    Log::warn(fmt::format("body on \"{}\": mass {} is not positive; kept {}", object().name(), mass, mass_));
    return;
  }
  mass_ = mass;
  applySettings();
}

glm::vec3 RigidBody::velocity() const { return state_ ? toGlm(state_->body->getLinearVelocity()) : velocity_; }

void RigidBody::setVelocity(glm::vec3 v) {
  if (refusedAsNotFinite("velocity", v, object())) return;
  velocity_ = v;
  // A kinematic body is moved by its object, not by velocity, so v stays in the field and Bullet's
  // own velocity is left alone.
  if (state_ && !kinematic_) {
    state_->body->setLinearVelocity(toBt(v));
    // A new velocity does not wake a sleeping Bullet body by itself, and a sleeping one is not
    // moved.
    state_->body->activate(true);
  }
}

glm::vec3 RigidBody::angularVelocity() const {
  return state_ ? toGlm(state_->body->getAngularVelocity()) : angularVelocity_;
}

void RigidBody::setAngularVelocity(glm::vec3 w) {
  if (refusedAsNotFinite("spin", w, object())) return;
  angularVelocity_ = w;
  if (state_ && !kinematic_) {
    state_->body->setAngularVelocity(toBt(w));
    state_->body->activate(true);
  }
}

void RigidBody::addForce(glm::vec3 force, ForceMode mode) {
  addForceAtPosition(force, position(), mode);
}

void RigidBody::addRelativeForce(glm::vec3 force, ForceMode mode) { addForce(rotation() * force, mode); }

void RigidBody::addForceAtPosition(glm::vec3 force, glm::vec3 position, ForceMode mode) {
  // Forces are not saved up: without a state, or while kinematic, the call does nothing.
  if (!state_ || kinematic_) return;
  if (refusedAsNotFinite("force", force, object()) || refusedAsNotFinite("force's point", position, object())) return;
  btRigidBody& b = *state_->body;
  btVector3 f = toBt(force);
  // Bullet wants the point as an offset from the centre of mass, in world axes: a centre at (0, 1,
  // 0) pushed at (0, 2, 0) gives (0, 1, 0).
  btVector3 at = toBt(position) - b.getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force: b.applyForce(f, at); break;
    // Bullet divides by the mass, so multiplying first cancels it: 3 m/s² on mass 4 is a force of
    // 12, and 12 / 4 is 3 again. VelocityChange does the same with an impulse.
    case ForceMode::Acceleration: b.applyForce(f * mass_, at); break;
    case ForceMode::Impulse: b.applyImpulse(f, at); break;
    case ForceMode::VelocityChange: b.applyImpulse(f * mass_, at); break;
  }
  b.activate(true);
}

void RigidBody::addTorque(glm::vec3 torque, ForceMode mode) {
  if (!state_ || kinematic_) return;
  if (refusedAsNotFinite("torque", torque, object())) return;
  btRigidBody& b = *state_->body;
  btVector3 t = toBt(torque);
  switch (mode) {
    case ForceMode::Force: b.applyTorque(t); break;
    // Inverting the inverse inertia gives the inertia itself, in world axes; times the wanted
    // angular acceleration, that is the torque which causes it.
    case ForceMode::Acceleration: b.applyTorque(b.getInvInertiaTensorWorld().inverse() * t); break;
    case ForceMode::Impulse: b.applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: b.setAngularVelocity(b.getAngularVelocity() + t); break;
  }
  b.activate(true);
}

void RigidBody::addRelativeTorque(glm::vec3 torque, ForceMode mode) { addTorque(rotation() * torque, mode); }

// Works out one push from the body's position and hands it to addForce(), which does the checks
// for state, kinematic and finite numbers.
void RigidBody::addExplosionForce(float force, glm::vec3 center, float radius, float upwardsModifier,
                                  ForceMode mode) {
  glm::vec3 at = position();
  float distance = glm::length(at - center);
  // A radius of zero or less means no limit, and below also no falloff.
  if (radius > 0.f && distance > radius) return;
  // The push starts below the blast by the upwards modifier, which throws things upwards.
  glm::vec3 dir = at - (center - glm::vec3(0.f, upwardsModifier, 0.f));
  float len = glm::length(dir);
  // A body right at the push's origin has no direction to go, so it goes straight up instead of
  // dividing by zero.
  dir = len > 1e-5f ? dir / len : glm::vec3(0.f, 1.f, 0.f);
  // Falls off linearly, measured from the true centre and not the lowered origin: radius 10 and
  // distance 4 leave 1 - 0.4 = 0.6 of the force, and the rim gets none.
  float falloff = radius > 0.f ? 1.f - distance / radius : 1.f;
  addForce(dir * force * falloff, mode);
}

void RigidBody::setIsKinematic(bool kinematic) {
  // An unchanged value stops here, so repeated calls, such as Ragdoll's, don't touch the scene.
  if (kinematic == kinematic_) return;
  kinematic_ = kinematic;
  applySettings();
}

void RigidBody::setDetectCollisions(bool detect) {
  if (detect == detectCollisions_) return;
  detectCollisions_ = detect;
  applySettings();
}

void RigidBody::setUseGravity(bool use) {
  if (use == useGravity_) return;
  useGravity_ = use;
  applySettings();
}

void RigidBody::setDrag(float drag) {
  drag_ = drag;
  applySettings();
}

void RigidBody::setAngularDrag(float drag) {
  angularDrag_ = drag;
  applySettings();
}

bool RigidBody::isSleeping() const {
  // A body that Bullet merely wants to put to sleep does not count yet.
  return state_ && !kinematic_ && state_->body->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::sleep() {
  if (!state_ || kinematic_) return;
  // Both velocities are cleared first, or the body would carry on with its old motion when woken.
  state_->body->setLinearVelocity(btVector3(0.f, 0.f, 0.f));
  state_->body->setAngularVelocity(btVector3(0.f, 0.f, 0.f));
  state_->body->setActivationState(ISLAND_SLEEPING);
}

void RigidBody::setSleepSpin(float radiansPerSecond) {
  // Zero is accepted here, unlike for a mass; negative numbers, NaN and infinity are not.
  if (!(radiansPerSecond >= 0.f) || !std::isfinite(radiansPerSecond)) {
    Log::warn(fmt::format("body on \"{}\": sleep spin {} is not a speed; kept {}", object().name(), radiansPerSecond,
                          sleepSpin_));
    return;
  }
  sleepSpin_ = radiansPerSecond;
  // Only Bullet's threshold changes: taking the body out of the world and back would reorder
  // its contacts for nothing.
  if (state_) state_->body->setSleepingThresholds(state_->body->getLinearSleepingThreshold(), sleepSpin_);
}

void RigidBody::wakeUp() {
  if (state_) state_->body->activate(true);
}

// A parked body is not stepped: it stands wherever its object is.
glm::vec3 RigidBody::position() const { return stepped() ? state_->currentPosition : transform().position(); }
// Makes the same choice as position(), so the two describe one pose.
glm::quat RigidBody::rotation() const { return stepped() ? state_->currentRotation : transform().rotation(); }

// With heights 1 and 2 at the last two steps, alpha 0.25 gives 1.25.
glm::vec3 RigidBody::interpolatedPosition(float alpha) const {
  return interpolated() ? math::lerp(state_->previousPosition, state_->currentPosition, alpha) : transform().position();
}

glm::quat RigidBody::interpolatedRotation(float alpha) const {
  return interpolated() ? math::slerp(state_->previousRotation, state_->currentRotation, alpha) : transform().rotation();
}

// Guards the reads of the state's poses: false without a state as well as for a parked one.
bool RigidBody::stepped() const { return state_ && !state_->parked; }

// Game code that put the body somewhere since the last step wants it drawn there.
bool RigidBody::interpolated() const { return stepped() && transform().version() == state_->syncedVersion; }

}  // namespace gx
