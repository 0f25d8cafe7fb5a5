/*
 * Ties a collider's life to the physics scene: enabling adds it, disabling or destroying removes
 * it, and property changes rebuild it. state_ is the shared sign of being in the scene, and the
 * methods here test it before removing or rebuilding.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics/ColliderState.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace gx {

Collider::Collider() = default;

// state_ is not copied, so a copy starts outside the scene and enters it on its own.
Collider::Collider(const Collider& other) : Component(other), isTrigger_(other.isTrigger_), center_(other.center_) {}

Collider::~Collider() {
  if (state_) physicsWorldOf(runtime())->scene().removeCollider(*this);
}

void Collider::onEnable() {
  if (PhysicsWorld* w = physicsWorldOf(runtime())) w->scene().addCollider(*this);
}

void Collider::onDisable() {
  if (state_) physicsWorldOf(runtime())->scene().removeCollider(*this, true);
}

void Collider::geometryChanged() {
  PhysicsWorld* w = physicsWorldOf(runtime());
  if (!w) return;
  // Rebuild only what the scene already holds; otherwise try adding it, provided the object is
  // live and the collider enabled.
  if (state_) {
    w->scene().rebuildCollider(*this);
  } else if (object().live() && isActiveAndEnabled()) {
    // Its shape could not be made before (a mesh not given yet); maybe it can now.
    w->scene().addCollider(*this);
  }
}

void Collider::setIsTrigger(bool trigger) {
  // Setting the same value again must not cost a rebuild.
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  geometryChanged();
}

void Collider::setCenter(glm::vec3 center) {
  center_ = center;
  geometryChanged();
}

RigidBody* Collider::attachedRigidBody() const { return state_ ? state_->body : nullptr; }
const std::string& Collider::tag() const { return object().tag(); }
int Collider::layer() const { return object().layer(); }

}  // namespace gx
