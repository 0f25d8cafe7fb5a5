#include "engine/physics/CharacterMotor.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ColliderState.h"
#include "engine/physics/PhysicsScene.h"

namespace gx {

namespace {

// The gap kept to whatever the capsule touches, so the next sweep starts clear of it.
constexpr float kSkin = 0.01f;
// Bullet's sweeps touch a box at its collision margin, a little before its faces.
constexpr float kStepSlack = 0.05f;
const glm::vec3 kUp{0.f, 1.f, 0.f};

bool blocks(const btCollisionObject* o, const btCollisionObject* self) {
  if (o == self || o->getUserIndex() == PhysicsScene::kTrigger) return false;
  return !(o->getUserIndex2() & (PhysicsScene::kNoCollisions | PhysicsScene::kEmpty));
}

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  const btCollisionObject* self;
  SweepCallback(const btCollisionObject* s, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), self(s) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Surfaces we are leaving or only grazing (a wall we slide down along) do not stop us.
    if (n.normalized().dot((m_convexToWorld - m_convexFromWorld).normalized()) > -0.01f) return 1.f;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};

struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* self;
  btVector3 push{0.f, 0.f, 0.f};
  float deepest = 0.f;
  explicit PenetrationCallback(const btCollisionObject* s) : self(s) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // Loose bodies get pushed by the solver; only fixed things push us.
    return blocks(o, self) && o->getUserIndex() != PhysicsScene::kDynamic;
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    float depth = -cp.getDistance();
    if (depth <= deepest) return 0.f;
    deepest = depth;
    float sign = w0->getCollisionObject() == self ? 1.f : -1.f;
    push = cp.m_normalWorldOnB * sign * depth;
    return 0.f;
  }
};

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
  const btCollisionObject* self;
  RayCallback(const btCollisionObject* s, const btVector3& from, const btVector3& to)
      : ClosestRayResultCallback(from, to), self(s) {
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;  // exact on wide boxes too
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return blocks(static_cast<const btCollisionObject*>(proxy->m_clientObject), self);
  }
};

struct Sweep {
  float distance;  // how far the capsule can go before touching, less the skin
  bool hit;
  glm::vec3 normal;
  glm::vec3 point;
  const btCollisionObject* object;
};

Sweep sweep(btCollisionWorld& world, const btConvexShape& shape, const btCollisionObject* self, glm::vec3 from,
            glm::vec3 delta) {
  float length = glm::length(delta);
  if (length < 1e-6f) return {0.f, false, {}, {}, nullptr};
  btTransform a(btQuaternion::getIdentity(), toBt(from)), b(btQuaternion::getIdentity(), toBt(from + delta));
  SweepCallback cb(self, a.getOrigin(), b.getOrigin());
  world.convexSweepTest(&shape, a, b, cb, 0.f);
  if (!cb.hasHit()) return {length, false, {}, {}, nullptr};
  return {std::max(0.f, cb.m_closestHitFraction * length - kSkin), true, glm::normalize(toGlm(cb.m_hitNormalWorld)),
          toGlm(cb.m_hitPointWorld), cb.m_hitCollisionObject};
}

// A capsule resting on the edge of a kerb touches it at a slant; the surface it is about to
// stand on is what a short ray just past the touch point finds.
bool walkableBelow(btCollisionWorld& world, const btCollisionObject* self, glm::vec3 touch, glm::vec3 axis,
                   float cosLimit, float highestStep) {
  if (touch.y > highestStep) return false;
  glm::vec3 out = touch - axis;
  out.y = 0.f;
  float l = glm::length(out);
  glm::vec3 probe = touch + (l > 1e-5f ? out / l * 0.02f : glm::vec3(0.f)) + kUp * 0.1f;
  RayCallback cb(self, toBt(probe), toBt(probe - kUp * 0.2f));
  world.rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
  return cb.hasHit() && cb.m_hitNormalWorld.normalized().y() >= cosLimit && cb.m_hitPointWorld.y() <= highestStep;
}

}  // namespace

void CharacterMotor::setRadius(float r) {
  radius_ = r;
  geometryChanged();
}

void CharacterMotor::setHeight(float h) {
  height_ = h;
  geometryChanged();
}

void CharacterMotor::walk(glm::vec2 axes) {
  input_ = glm::vec3(axes.x, 0.f, axes.y);
  inputIsLocal_ = true;
}

void CharacterMotor::walkWorld(glm::vec3 direction) {
  input_ = glm::vec3(direction.x, 0.f, direction.z);
  inputIsLocal_ = false;
}

ColliderShape CharacterMotor::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.center = center();
  s.radius = radius_;
  s.height = height_;
  s.direction = 1;
  return s;
}

glm::vec3 CharacterMotor::desiredVelocity() const {
  glm::vec3 dir = input_;
  if (inputIsLocal_) {
    auto level = [](glm::vec3 v) {
      v.y = 0.f;
      float l = glm::length(v);
      return l > 1e-5f ? v / l : glm::vec3(0.f);
    };
    dir = level(transform().right()) * input_.x + level(transform().forward()) * input_.z;
  }
  if (inverse_) dir = -dir;
  float len = glm::length(dir);
  if (len > 1.f) dir /= len;
  return dir * walkSpeed_;
}

void CharacterMotor::move(PhysicsScene& scene, float dt) {
  ColliderState* st = state();
  if (!st || !st->object || dt <= 0.f) return;
  btDiscreteDynamicsWorld& world = scene.world();
  btCollisionObject* self = st->object.get();
  const auto& capsule = static_cast<const btConvexShape&>(*st->shape);
  Transform& t = transform();
  // Put somewhere else by game code (a respawn, a car door): a fall in progress is over.
  if (moved_ && t.position() != currentPosition_) verticalSpeed_ = 0.f;
  glm::vec3 pos = t.position() + center();
  const glm::vec3 start = pos;
  auto place = [&](glm::vec3 p) {
    self->setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(p)));
    world.updateSingleAabb(self);
  };

  // Something moved into us since the last step (a door, a spawn inside a wall): step out.
  for (int i = 0; i < 4; ++i) {
    place(pos);
    PenetrationCallback cb(self);
    world.contactTest(self, cb);
    if (cb.deepest <= kSkin * 0.5f) break;
    pos += toGlm(cb.push);
  }

  const float gravity = world.getGravity().y();
  const bool wasGrounded = grounded_;
  bool jumped = false;
  if (wasGrounded && verticalSpeed_ < 0.f) verticalSpeed_ = 0.f;
  if (jumpRequested_ && wasGrounded) {
    verticalSpeed_ = std::max(0.f, jumpSpeed_);
    jumped = true;
  }
  jumpRequested_ = false;
  verticalSpeed_ += gravity * dt;

  // Up: lift by a step so low edges pass under us, plus any rise of a jump.
  float lift = wasGrounded && !jumped ? stepOffset_ + kStepSlack : 0.f;
  float rise = lift + std::max(0.f, verticalSpeed_ * dt);
  float risen = 0.f;
  if (rise > 0.f) {
    Sweep s = sweep(world, capsule, self, pos, kUp * rise);
    risen = s.distance;
    pos += kUp * risen;
    if (s.hit && verticalSpeed_ > 0.f) verticalSpeed_ = 0.f;
  }
  float stepLift = std::min(lift, risen);

  // Across: slide along what is in the way, shoving light loose bodies.
  const float cosLimit = std::cos(slopeLimit_ * math::kDegToRad);
  glm::vec3 across = desiredVelocity() * dt;
  const float speed = glm::length(across) / dt;
  for (int i = 0; i < 4 && glm::length(across) > 1e-6f; ++i) {
    Sweep s = sweep(world, capsule, self, pos, across);
    glm::vec3 dir = glm::normalize(across);
    pos += dir * s.distance;
    if (!s.hit) break;
    if (btRigidBody* body = const_cast<btRigidBody*>(btRigidBody::upcast(s.object));
        body && body->getInvMass() > 0.f && 1.f / body->getInvMass() <= pushMassLimit_) {
      btVector3 d = toBt(dir);
      float along = body->getLinearVelocity().dot(d);
      if (along < speed) body->applyCentralImpulse(d * (speed - along) / body->getInvMass());
      body->activate(true);
    }
    across -= dir * s.distance;
    // Whatever stops us here is a wall: climbing is the lift's and the landing's job, which
    // keeps kerb edges and slopes from being climbed by sliding up their slant.
    glm::vec3 n(s.normal.x, 0.f, s.normal.z);
    if (glm::length(n) < 1e-5f) break;
    n = glm::normalize(n);
    across -= n * glm::dot(across, n);
  }

  // Down: undo the step lift, fall, and stick to the ground when walking off a small edge.
  float fall = stepLift + std::max(0.f, -verticalSpeed_ * dt);
  float snap = wasGrounded && !jumped ? stepOffset_ + kStepSlack : 0.f;
  grounded_ = false;
  const float highestStep = start.y - 0.5f * height_ + stepOffset_ + kStepSlack;
  glm::vec3 down = -kUp * (fall + snap);
  for (int i = 0; i < 3 && glm::length(down) > 1e-6f; ++i) {
    Sweep s = sweep(world, capsule, self, pos, down);
    glm::vec3 dir = glm::normalize(down);
    float wanted = glm::length(down);
    if (!s.hit) {
      // Only the real fall happens in the open; the snap is for ground that is there.
      pos += dir * std::max(0.f, wanted - (i == 0 ? snap : 0.f));
      break;
    }
    if (s.normal.y >= cosLimit || walkableBelow(world, self, s.point, pos, cosLimit, highestStep)) {
      pos += dir * s.distance;
      grounded_ = true;
      verticalSpeed_ = 0.f;
      break;
    }
    // Too steep to stand on: slide down along it.
    pos += dir * s.distance;
    down -= dir * s.distance;
    down -= s.normal * glm::dot(down, s.normal);
  }

  airTime_ = grounded_ ? 0.f : airTime_ + dt;
  velocity_ = (pos - start) / dt;
  place(pos);
  t.setPosition(pos - center());
  st->syncedVersion = t.version();
  previousPosition_ = start - center();
  currentPosition_ = t.position();
  moved_ = true;
}

glm::vec3 CharacterMotor::interpolatedPosition(float alpha) const {
  // Teleported since the last step: draw it where it is now.
  if (!moved_ || transform().position() != currentPosition_) return transform().position();
  return math::lerp(previousPosition_, currentPosition_, alpha);
}

}  // namespace gx
