#include "engine/physics/PhysicsScene.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BodyState.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderState.h"
#include "engine/physics/Joint.h"
#include "engine/physics/JointState.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/ShapeBuilder.h"

namespace gx {

namespace {


struct PairFilter : btOverlapFilterCallback {
  explicit PairFilter(const PhysicsScene& s) : scene(s) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const auto& a = *static_cast<btCollisionObject*>(p0->m_clientObject);
    const auto& b = *static_cast<btCollisionObject*>(p1->m_clientObject);
    return PhysicsScene::shouldPair(a, b) && scene.layersMeet(a, b);
  }
  const PhysicsScene& scene;
};

int layerOf(const btCollisionObject& o) {
  const int role = o.getUserIndex();
  if (role == PhysicsScene::kDynamic || role == PhysicsScene::kKinematic)
    return static_cast<const RigidBody*>(o.getUserPointer())->object().layer();
  return static_cast<const Collider*>(o.getUserPointer())->layer();
}

bool queryable(const btCollisionObject* o, QueryTriggers triggers) {
  if (o->getUserIndex2() & (PhysicsScene::kNoCollisions | PhysicsScene::kEmpty)) return false;
  return triggers == QueryTriggers::Collide || o->getUserIndex() != PhysicsScene::kTrigger;
}

bool inMask(const Collider* c, uint32_t mask) { return c && (mask & (1u << c->layer())) != 0; }

struct RayCallback : btCollisionWorld::RayResultCallback {
  uint32_t mask;
  QueryTriggers triggers;
  Collider* collider = nullptr;
  btVector3 normal;
  // Bullet's default convex ray test is centimetres off on large boxes (a shot on a wall, a
  // ground probe on a kerb); the GJK cast lands on the surface.
  RayCallback(uint32_t m, QueryTriggers t) : mask(m), triggers(t) {
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return queryable(static_cast<const btCollisionObject*>(proxy->m_clientObject), triggers);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = PhysicsScene::colliderOf(r.m_collisionObject, child);
    if (!inMask(c, mask)) return m_closestHitFraction;
    collider = c;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* probe;
  uint32_t mask;
  QueryTriggers triggers;
  std::vector<Collider*> found;
  OverlapCallback(const btCollisionObject* p, uint32_t m, QueryTriggers t) : probe(p), mask(m), triggers(t) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return queryable(static_cast<const btCollisionObject*>(proxy->m_clientObject), triggers);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    if (cp.getDistance() > 0.f) return 0.f;
    bool probeFirst = w0->getCollisionObject() == probe;
    const btCollisionObjectWrapper* other = probeFirst ? w1 : w0;
    auto* c = static_cast<Collider*>(other->getCollisionShape()->getUserPointer());
    if (!c) c = PhysicsScene::colliderOf(other->getCollisionObject(), probeFirst ? index1 : index0);
    if (inMask(c, mask) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return 0.f;
  }
};

btTransform colliderPose(Collider& c) {
  Transform& t = c.object().transform();
  glm::quat r = t.rotation();
  return toBt(t.position() + r * (c.center() * t.lossyScale()), r);
}

int depthOf(const Object& o) {
  int d = 0;
  for (const Object* p = o.parent(); p; p = p->parent()) ++d;
  return d;
}

}  // namespace

PhysicsScene::PhysicsScene(Runtime& runtime)
    : runtime_(runtime),
      config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      filter_(std::make_unique<PairFilter>(*this)) {
  layerCollides_.fill(~0u);
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                     config_.get());
  world_->setGravity(btVector3(0.f, -9.81f, 0.f));
  // A city holds thousands of static pieces; only moving ones need their bounds refreshed.
  world_->setForceUpdateAllAabbs(false);
}

PhysicsScene::~PhysicsScene() {
  // Components normally leave first; anything still here is only Bullet memory now.
  for (Joint* j : joints_) {
    if (j->state_ && j->state_->inWorld && j->state_->constraint) world_->removeConstraint(j->state_->constraint.get());
  }
  for (RigidBody* rb : bodies_) {
    if (!rb->state_->parked) world_->removeRigidBody(rb->state_->body.get());
  }
  for (Collider* c : loose_) {
    world_->removeCollisionObject(c->state_->object.get());
    c->object().transform().removeListener(c->state_.get());
    c->state_->scene = nullptr;
  }
}

void ColliderState::transformMoved() {
  if (moved || !scene) return;
  moved = true;
  scene->looseMoved(*collider);
}

// ---- colliders

Collider* PhysicsScene::colliderOf(const btCollisionObject* object, int childIndex) {
  const btCollisionShape* shape = object->getCollisionShape();
  if (shape->isCompound()) {
    auto* compound = static_cast<const btCompoundShape*>(shape);
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
    return static_cast<Collider*>(compound->getChildShape(childIndex)->getUserPointer());
  }
  return static_cast<Collider*>(shape->getUserPointer());
}

void PhysicsScene::addCollider(Collider& c) {
  if (c.state_) return;
  auto st = std::make_unique<ColliderState>();
  st->shape = buildShape(c, c.shape(), c.object().transform().lossyScale(), *st);
  if (!st->shape) return;
  st->shape->setUserPointer(&c);
  c.state_ = std::move(st);
  place(c);
}

void PhysicsScene::removeCollider(Collider& c, bool reportExits) {
  if (!c.state_) return;
  if (c.isMotor()) {
    // Triggers that rode along stop filtering against an object that is about to go.
    for (Collider* t : loose_) {
      if (t->state_->carrier == c.state_->object.get()) t->state_->carrier = nullptr;
    }
  }
  unplace(c);
  if (reportExits) {
    contacts_.endTriggers(c);
  } else {
    contacts_.forget(c);
  }
  c.state_.reset();
}

void PhysicsScene::rebuildCollider(Collider& c) {
  if (!c.state_) return;
  unplace(c);
  c.state_.reset();
  addCollider(c);
}

RigidBody* PhysicsScene::carrierBody(Collider& c) const {
  for (Object* o = &c.object(); o; o = o->parent()) {
    if (auto* rb = o->get<RigidBody>(); rb && rb->state_) return rb;
  }
  return nullptr;
}

CharacterMotor* PhysicsScene::carrierMotor(Collider& c) const {
  for (Object* o = &c.object(); o; o = o->parent()) {
    if (auto* m = o->get<CharacterMotor>(); m && m != &c && m->state_) return m;
  }
  return nullptr;
}

void PhysicsScene::addLoose(Collider& c, int role, int flags) {
  ColliderState& st = *c.state_;
  bool moving = flags & kMoving;
  st.object = std::make_unique<btCollisionObject>();
  st.object->setCollisionShape(st.shape.get());
  st.object->setUserPointer(&c);
  st.object->setUserIndex(role);
  st.object->setUserIndex2(flags);
  int bulletFlags = moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (role == kTrigger) bulletFlags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  st.object->setCollisionFlags(bulletFlags);
  // Static pieces count as asleep, so bodies asleep on them cost nothing until woken.
  st.object->setActivationState(moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  st.object->setWorldTransform(colliderPose(c));
  st.scene = this;
  st.collider = &c;
  c.object().transform().addListener(&st);
  st.syncedVersion = c.object().transform().version();
  world_->addCollisionObject(st.object.get(), -1, -1);
  st.looseIndex = loose_.size();
  loose_.push_back(&c);
}

void PhysicsScene::place(Collider& c) {
  ColliderState& st = *c.state_;
  if (c.isMotor()) {
    addLoose(c, kMotor, kMoving);
    motors_.push_back(static_cast<CharacterMotor*>(&c));
    c.object().transform().addStepMover();
    return;
  }
  RigidBody* rb = carrierBody(c);
  if (c.isTrigger()) {
    CharacterMotor* motor = rb ? nullptr : carrierMotor(c);
    // The carrier is known before the trigger enters the broadphase, which weighs pairs then.
    st.body = rb;
    if (rb) {
      st.carrier = rb->state_->body.get();
      rb->state_->riders.push_back(&c);
    } else if (motor) {
      st.carrier = motor->state_->object.get();
    }
    addLoose(c, kTrigger, rb ? kMoving : motor ? kMoving | kOnMotor : 0);
    return;
  }
  if (rb && st.mesh) {
    Log::warn(fmt::format("mesh collider on \"{}\" cannot be part of a body; it stays a static collider that "
                          "only follows its object",
                          c.object().name()));
    rb = nullptr;
  }
  if (!rb) {
    addLoose(c, kStatic, 0);
    return;
  }
  BodyState& bs = *rb->state_;
  Transform& bodyT = rb->object().transform();
  btTransform local = toBt(bodyT.position(), bodyT.rotation()).inverse() * colliderPose(c);
  bs.compound->addChildShape(local, st.shape.get());
  bs.colliders.push_back(&c);
  st.body = rb;
  refreshMass(*rb);
}

void PhysicsScene::unplace(Collider& c) {
  ColliderState& st = *c.state_;
  if (st.object) {
    if (st.object->getUserIndex() == kStatic) {
      // A shelf taken away (a broken fence hidden) lets down what slept on it.
      btVector3 lo, hi;
      st.object->getCollisionShape()->getAabb(st.object->getWorldTransform(), lo, hi);
      wakeWithin(lo, hi);
    }
    world_->removeCollisionObject(st.object.get());
    c.object().transform().removeListener(&st);
    if (st.moved) std::erase(moved_, &c);
    st.moved = false;
    st.scene = nullptr;
    size_t i = st.looseIndex;
    loose_[i] = loose_.back();
    loose_[i]->state_->looseIndex = i;
    loose_.pop_back();
    st.object.reset();
    st.looseIndex = static_cast<size_t>(-1);
    if (c.isMotor()) {
      std::erase(motors_, static_cast<CharacterMotor*>(&c));
      c.object().transform().removeStepMover();
    }
    if (st.body) std::erase(st.body->state_->riders, &c);
  } else if (st.body) {
    BodyState& bs = *st.body->state_;
    bs.compound->removeChildShape(st.shape.get());
    std::erase(bs.colliders, &c);
    refreshMass(*st.body);
  }
  st.body = nullptr;
  st.carrier = nullptr;
}

// ---- bodies

void PhysicsScene::addBody(RigidBody& rb) {
  if (rb.state_) return;
  auto st = std::make_unique<BodyState>();
  st->compound = std::make_unique<btCompoundShape>();
  st->placeholder = std::make_unique<btSphereShape>(0.05f);
  st->compound->addChildShape(btTransform::getIdentity(), st->placeholder.get());
  btRigidBody::btRigidBodyConstructionInfo info(rb.mass_, nullptr, st->compound.get());
  st->body = std::make_unique<btRigidBody>(info);
  st->body->setUserPointer(&rb);
  st->body->setUserIndex2(kEmpty);
  Transform& t = rb.object().transform();
  st->body->setWorldTransform(toBt(t.position(), t.rotation()));
  st->body->setInterpolationWorldTransform(st->body->getWorldTransform());
  st->previousPosition = st->currentPosition = t.position();
  st->previousRotation = st->currentRotation = t.rotation();
  st->syncedVersion = t.version();
  st->depth = depthOf(rb.object());
  rb.state_ = std::move(st);
  t.addStepMover();
  bodies_.add(&rb, rb.state_->depth, rb.state_->slot);
  applyBodySettings(rb);
  rb.state_->body->setLinearVelocity(toBt(rb.velocity_));
  rb.state_->body->setAngularVelocity(toBt(rb.angularVelocity_));

  // Colliders already standing here (static until now) start moving with the body.
  for (Collider* c : rb.object().getAllInChildren<Collider>(true)) {
    if (!c->state_ || c->isMotor() || carrierBody(*c) != &rb) continue;
    if (c->state_->body == &rb) continue;
    unplace(*c);
    place(*c);
  }
}

void PhysicsScene::removeBody(RigidBody& rb, bool rehome) {
  if (!rb.state_) return;
  // Each body knows its own joints: a crowd switching skeletons off by the hundred must not
  // look through every joint of the city for each bone.
  const std::vector<Joint*> linked = rb.state_->joints;
  for (Joint* j : linked) unlinkJoint(*j);
  BodyState& st = *rb.state_;
  rb.velocity_ = toGlm(st.body->getLinearVelocity());
  rb.angularVelocity_ = toGlm(st.body->getAngularVelocity());
  std::vector<Collider*> moved = st.colliders;
  moved.insert(moved.end(), st.riders.begin(), st.riders.end());
  for (Collider* c : moved) unplace(*c);
  if (!st.parked) world_->removeRigidBody(st.body.get());
  wakeableStale_ = true;
  bodies_.remove(st.depth, st.slot);
  rb.state_.reset();
  rb.object().transform().removeStepMover();
  if (!rehome) return;
  for (Collider* c : moved) {
    if (c->isActiveAndEnabled() && !c->object().removing()) place(*c);
  }
}

void PhysicsScene::refreshMass(RigidBody& rb) {
  BodyState& st = *rb.state_;
  bool wasEmpty = st.body->getUserIndex2() & kEmpty;
  bool empty = st.colliders.empty();
  if (empty && !wasEmpty) st.compound->addChildShape(btTransform::getIdentity(), st.placeholder.get());
  if (!empty && wasEmpty) st.compound->removeChildShape(st.placeholder.get());
  btVector3 inertia(0.f, 0.f, 0.f);
  float mass = rb.kinematic_ ? 0.f : rb.mass_;
  if (mass > 0.f) {
    if (empty) {
      btSphereShape(0.5f).calculateLocalInertia(mass, inertia);
    } else {
      st.compound->calculateLocalInertia(mass, inertia);
    }
  }
  st.body->setMassProps(mass, inertia);
  st.body->updateInertiaTensor();
  measureSweep(st, empty);
  if (empty != wasEmpty) {
    setFlag(*st.body, kEmpty, empty);
    // Pairs are only weighed when an object enters the broadphase.
    readdBody(rb);
  } else if (!st.parked) {
    world_->updateSingleAabb(st.body.get());
  }
}

// A living person's bones follow the animation and touch nothing, yet Bullet would still
// move every one of them through its broadphase each step and pair it with every bone near
// it: in a crowd that costs more than the rest of the city together. Such bodies wait outside
// the world until they are made to collide or to fall; rays never saw them anyway.
bool PhysicsScene::parks(const RigidBody& rb) { return rb.kinematic_ && !rb.detectCollisions_; }

// Bullet's own continuous collision skips compound shapes, which every body of ours is, so a
// flung cash bundle or grenade could step right through the city's ground, which has no
// thickness at all. A body that moves more than half its thinnest size in one step is swept
// from where it was to where it went, and stopped at any static surface it crossed.
void PhysicsScene::measureSweep(BodyState& st, bool empty) {
  if (empty) {
    st.sweepRadius = 0.f;
    return;
  }
  btVector3 lo, hi;
  st.compound->getAabb(btTransform::getIdentity(), lo, hi);
  const btVector3 size = hi - lo;
  const float thinnest = std::max(0.01f, std::min({size.x(), size.y(), size.z()}));
  st.sweepRadius = 0.4f * thinnest;
  st.sweepCentre = toGlm((lo + hi) * 0.5f);
}

namespace {

struct StaticSweep : btCollisionWorld::ClosestConvexResultCallback {
  StaticSweep(const btCollisionObject* self, const PhysicsScene& scene, btVector3 from, btVector3 to)
      : ClosestConvexResultCallback(from, to), self(self), scene(scene) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == self || o->getUserIndex() != PhysicsScene::kStatic) return false;
    if (o->getUserIndex2() & (PhysicsScene::kNoCollisions | PhysicsScene::kEmpty)) return false;
    return scene.layersMeet(*self, *o);
  }
  const btCollisionObject* self;
  const PhysicsScene& scene;
};

}  // namespace

void PhysicsScene::stopFastBodiesAtSurfaces() {
  for (RigidBody* rb : bodies_) {
    BodyState& st = *rb->state_;
    btRigidBody* b = st.body.get();
    if (st.parked || rb->kinematic_ || st.sweepRadius <= 0.f || !b->isActive()) continue;
    // The middle of its shapes, not its origin: a car's origin lies on the road.
    const btVector3 centre = toBt(st.sweepCentre);
    const btVector3 from = toBt(st.currentPosition, st.currentRotation) * centre;
    const btVector3 to = b->getWorldTransform() * centre;
    const btVector3 move = to - from;
    const float threshold = st.sweepRadius * 1.25f;
    if (move.length2() <= threshold * threshold) continue;
    btSphereShape probe(st.sweepRadius);
    StaticSweep sweep(b, *this, from, to);
    world_->convexSweepTest(&probe, btTransform(btQuaternion::getIdentity(), from),
                            btTransform(btQuaternion::getIdentity(), to), sweep);
    if (!sweep.hasHit()) continue;
    btVector3 normal = sweep.m_hitNormalWorld;
    if (normal.dot(move) > 0.f) normal = -normal;
    btTransform landed = b->getWorldTransform();
    // Off the surface by the rest of its half thickness, or the next step's contact could
    // push it out on the far side.
    landed.setOrigin(landed.getOrigin() - move * (1.f - sweep.m_closestHitFraction) +
                     normal * (0.25f * st.sweepRadius + 0.005f));
    b->setWorldTransform(landed);
    b->setInterpolationWorldTransform(landed);
    // What carried it into the surface is gone; what runs along it stays.
    btVector3 v = b->getLinearVelocity();
    const float into = v.dot(normal);
    if (into < 0.f) b->setLinearVelocity(v - normal * into);
  }
}

void PhysicsScene::readdBody(RigidBody& rb) {
  BodyState& st = *rb.state_;
  btRigidBody* b = st.body.get();
  const bool wasParked = st.parked;
  if (!wasParked) world_->removeRigidBody(b);
  st.parked = parks(rb);
  if (!st.parked) world_->addRigidBody(b, -1, -1);
  wakeableStale_ = true;
  if (wasParked && !st.parked) {
    // Steps start from where the animation left the bone, not where it was parked.
    const Transform& t = rb.object().transform();
    st.previousPosition = st.currentPosition = t.position();
    st.previousRotation = st.currentRotation = t.rotation();
  }
  for (Collider* c : st.riders) {
    // Riders' pair filtering looks at the body's flags too.
    world_->removeCollisionObject(c->state_->object.get());
    world_->addCollisionObject(c->state_->object.get(), -1, -1);
  }
}

void PhysicsScene::applyBodySettings(RigidBody& rb) {
  if (!rb.state_) return;
  btRigidBody* b = rb.state_->body.get();
  Transform& t = rb.object().transform();
  int flags = b->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (rb.kinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  b->setCollisionFlags(flags);
  b->setUserIndex(rb.kinematic_ ? kKinematic : kDynamic);
  setFlag(*b, kNoCollisions, !rb.detectCollisions_);
  b->setWorldTransform(toBt(t.position(), t.rotation()));
  b->setInterpolationWorldTransform(b->getWorldTransform());
  rb.state_->syncedVersion = t.version();
  if (rb.kinematic_) {
    b->setLinearVelocity(btVector3(0.f, 0.f, 0.f));
    b->setAngularVelocity(btVector3(0.f, 0.f, 0.f));
    b->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    b->forceActivationState(ACTIVE_TAG);
    b->setDeactivationTime(0.f);
  }
  // Our drag takes away that share of speed per second; Bullet's damping is per second too.
  b->setDamping(1.f - std::exp(-std::max(0.f, rb.drag_)), 1.f - std::exp(-std::max(0.f, rb.angularDrag_)));
  b->setSleepingThresholds(b->getLinearSleepingThreshold(), rb.sleepSpin_);
  b->setFlags(rb.useGravity_ ? b->getFlags() & ~BT_DISABLE_WORLD_GRAVITY : b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  b->setGravity(rb.useGravity_ ? world_->getGravity() : btVector3(0.f, 0.f, 0.f));
  refreshMass(rb);
  readdBody(rb);
}

void PhysicsScene::setLayersCollide(int a, int b, bool collide) {
  a &= 31;
  b &= 31;
  const uint32_t bitA = 1u << a, bitB = 1u << b;
  layerCollides_[a] = collide ? layerCollides_[a] | bitB : layerCollides_[a] & ~bitB;
  layerCollides_[b] = collide ? layerCollides_[b] | bitA : layerCollides_[b] & ~bitA;
}

bool PhysicsScene::layersMeet(const btCollisionObject& a, const btCollisionObject& b) const {
  return layersCollide(layerOf(a), layerOf(b));
}

void PhysicsScene::setFlag(btCollisionObject& o, int flag, bool on) {
  o.setUserIndex2(on ? o.getUserIndex2() | flag : o.getUserIndex2() & ~flag);
}

bool PhysicsScene::shouldPair(const btCollisionObject& a, const btCollisionObject& b) {
  int fa = a.getUserIndex2(), fb = b.getUserIndex2();
  if ((fa | fb) & (kNoCollisions | kEmpty)) return false;
  int ra = a.getUserIndex(), rb = b.getUserIndex();
  // A trigger carried by a motor follows it around, yet like any collider without a body
  // of its own it only hears bodies and motors, not the ground and walls it passes.
  auto moves = [](int role, int flags) {
    return role == kDynamic || role == kKinematic || role == kMotor ||
           (role == kTrigger && (flags & kMoving) && !(flags & kOnMotor));
  };
  if (!moves(ra, fa) && !moves(rb, fb)) return false;
  bool triggerA = ra == kTrigger, triggerB = rb == kTrigger;
  if (!triggerA && !triggerB) return ra == kDynamic || rb == kDynamic;
  // A trigger riding a body or a motor never reports its own carrier.
  if (triggerA && static_cast<Collider*>(a.getUserPointer())->state()->carrier == &b) return false;
  if (triggerB && static_cast<Collider*>(b.getUserPointer())->state()->carrier == &a) return false;
  // A trigger on a body with collisions off stays quiet as well.
  auto carrierOff = [](const btCollisionObject& o) {
    const btCollisionObject* carrier = static_cast<Collider*>(o.getUserPointer())->state()->carrier;
    return carrier && (carrier->getUserIndex2() & kNoCollisions);
  };
  if ((triggerA && carrierOff(a)) || (triggerB && carrierOff(b))) return false;
  return true;
}

size_t PhysicsScene::awakeBodyCount() const {
  size_t n = 0;
  for (const RigidBody* rb : bodies_) {
    if (!rb->kinematic_ && rb->state_->body->isActive()) ++n;
  }
  return n;
}

// ---- joints

void PhysicsScene::addJoint(Joint& j) {
  if (j.state_) return;
  j.state_ = std::make_unique<JointState>();
  j.state_->index = joints_.size();
  joints_.push_back(&j);
}

void PhysicsScene::removeJoint(Joint& j) {
  if (!j.state_) return;
  unlinkJoint(j);
  const size_t i = j.state_->index;
  joints_[i] = joints_.back();
  joints_[i]->state_->index = i;
  joints_.pop_back();
  j.state_.reset();
}

void PhysicsScene::unlinkJoint(Joint& j) {
  JointState& st = *j.state_;
  for (RigidBody* rb : {st.body, st.connected}) {
    if (rb && rb->state_) std::erase(rb->state_->joints, &j);
  }
  if (st.inWorld && st.constraint) world_->removeConstraint(st.constraint.get());
  st.inWorld = false;
  st.constraint.reset();
  st.linked = false;
  st.body = st.connected = nullptr;
}

void PhysicsScene::linkJoints() {
  for (Joint* j : joints_) {
    JointState& st = *j->state_;
    if (st.broken) continue;
    if (st.linked) {
      fitJoint(st);
      continue;
    }
    RigidBody* own = j->object().get<RigidBody>();
    RigidBody* other = j->connectedBody();
    if (!own || !own->state_ || (other && !other->state_) || own == other) continue;
    st.body = own;
    st.connected = other;
    Transform& ownT = own->object().transform();
    glm::vec3 worldAnchor = ownT.position() + ownT.rotation() * j->anchor();
    if (j->autoConfigureConnectedAnchor()) {
      glm::vec3 a = worldAnchor;
      if (other) {
        Transform& ot = other->object().transform();
        a = glm::inverse(ot.rotation()) * (worldAnchor - ot.position());
      }
      j->connectedAnchor_ = a;
    }
    st.connectedAnchor = j->connectedAnchor_;
    // Bodies outside the world were not kept up with their objects; the link's frames are
    // taken from where the bodies stand now.
    for (RigidBody* rb : {own, other}) {
      if (rb && rb->state_->parked) rb->state_->body->setWorldTransform(toBt(rb->object().transform().position(),
                                                                             rb->object().transform().rotation()));
    }
    j->link(*this, st);
    if (st.constraint && std::isfinite(j->breakForce())) {
      st.constraint->setBreakingImpulseThreshold(j->breakForce() * runtime_.time().fixedDeltaTime());
    }
    st.linked = true;
    own->state_->joints.push_back(j);
    if (other) other->state_->joints.push_back(j);
    fitJoint(st);
  }
}

// A joint works only while its bodies are in the world: one between parked bones would have
// the solver hold two animated bodies together for nothing.
void PhysicsScene::fitJoint(JointState& st) {
  const bool wanted = !st.body->state_->parked && (!st.connected || !st.connected->state_->parked);
  if (wanted == st.inWorld) return;
  st.inWorld = wanted;
  if (!st.constraint) return;
  // Linked bones must not fight their own neighbours.
  if (wanted)
    world_->addConstraint(st.constraint.get(), true);
  else
    world_->removeConstraint(st.constraint.get());
}

// ---- stepping

void PhysicsScene::syncLoose(Collider& c) {
  ColliderState& st = *c.state_;
  unsigned v = c.object().transform().version();
  if (v == st.syncedVersion) return;
  st.syncedVersion = v;
  btCollisionObject& o = *st.object;
  btVector3 lo, hi;
  o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
  o.setWorldTransform(colliderPose(c));
  o.setInterpolationWorldTransform(o.getWorldTransform());
  world_->updateSingleAabb(&o);
  // Bodies asleep on or in a static piece that game code moves would never notice. A
  // trigger riding a body or a motor is always awake and hears sleepers anyway; waking what
  // it overlaps would wake its own carrier each step it settles, and no car would ever sleep.
  const bool riding = o.getUserIndex2() & kMoving;
  if (o.getUserIndex() == kStatic || (o.getUserIndex() == kTrigger && !riding)) {
    btVector3 lo2, hi2;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), lo2, hi2);
    lo.setMin(lo2);
    hi.setMax(hi2);
    wakeWithin(lo, hi);
  }
}

// What the broadphase's own box query would wake, without walking its trees of thousands of
// still pieces for every walker's step: each body's box as the broadphase holds it.
void PhysicsScene::wakeWithin(const btVector3& lo, const btVector3& hi) {
  if (wakeableStale_) {
    wakeable_.clear();
    for (RigidBody* rb : bodies_) {
      btRigidBody* b = rb->state_->body.get();
      if (!rb->state_->parked && b->getUserIndex() == kDynamic && b->getBroadphaseHandle()) wakeable_.push_back(b);
    }
    wakeableStale_ = false;
  }
  const btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
  for (btRigidBody* b : wakeable_) {
    if (Intersect(static_cast<const btDbvtProxy*>(b->getBroadphaseHandle())->leaf->volume, box)) b->activate(true);
  }
}

void PhysicsScene::syncFromTransforms() {
  if (!moved_.empty()) {
    // In the order they stand in loose_, as when every one was looked at: the broadphase
    // pairs what moves in the order it is moved, and the solver works through the pairs so.
    std::sort(moved_.begin(), moved_.end(),
              [](const Collider* a, const Collider* b) { return a->state_->looseIndex < b->state_->looseIndex; });
    for (Collider* c : moved_) {
      c->state_->moved = false;
      syncLoose(*c);
    }
    moved_.clear();
  }
  for (RigidBody* rb : bodies_) {
    BodyState& st = *rb->state_;
    if (st.parked) continue;
    Transform& t = rb->object().transform();
    if (t.version() == st.syncedVersion) continue;
    st.syncedVersion = t.version();
    btRigidBody* b = st.body.get();
    b->setWorldTransform(toBt(t.position(), t.rotation()));
    // A kinematic body keeps its old interpolation pose, from which Bullet works out the
    // velocity it hits things with; a dynamic one is simply put there.
    if (!rb->kinematic_) {
      b->setInterpolationWorldTransform(b->getWorldTransform());
      b->activate(true);
      st.previousPosition = t.position();
      st.previousRotation = t.rotation();
    }
    st.currentPosition = t.position();
    st.currentRotation = t.rotation();
    world_->updateSingleAabb(b);
  }
}

// Walking every collider for every ray would cost a city dearly; queries see what moved up
// to the frame's first query, and every step sees everything.
void PhysicsScene::syncForQueries() {
  uint64_t frame = runtime_.time().frameCount();
  if (frame == queriesSyncedFrame_) return;
  queriesSyncedFrame_ = frame;
  syncFromTransforms();
}

void PhysicsScene::writeBack() {
  for (RigidBody* rb : bodies_) {
    BodyState& st = *rb->state_;
    if (st.parked) continue;
    st.previousPosition = st.currentPosition;
    st.previousRotation = st.currentRotation;
    const btTransform& w = st.body->getWorldTransform();
    st.currentPosition = toGlm(w.getOrigin());
    st.currentRotation = toGlm(w.getRotation());
    if (!rb->kinematic_ && st.body->isActive()) {
      rb->object().transform().setPositionAndRotation(st.currentPosition, st.currentRotation);
    }
  }
  // Writing a parent moves its children's transforms too; none of that is game code.
  for (RigidBody* rb : bodies_) rb->state_->syncedVersion = rb->object().transform().version();
}

void PhysicsScene::step(float dt) {
  syncFromTransforms();
  linkJoints();
  for (size_t i = 0; i < motors_.size(); ++i) motors_[i]->move(*this, dt);
  for (Joint* j : joints_) {
    if (j->state_->inWorld) j->beforeStep(*this, *j->state_, dt);
  }
  for (RigidBody* rb : bodies_) rb->state_->velocityBeforeStep = toGlm(rb->state_->body->getLinearVelocity());
  world_->stepSimulation(dt, 0, dt);
  stopFastBodiesAtSurfaces();
  writeBack();
  std::vector<Joint*> broken;
  for (Joint* j : joints_) {
    JointState& st = *j->state_;
    if (st.broken || (st.constraint && !st.constraint->isEnabled())) broken.push_back(j);
  }
  for (Joint* j : broken) {
    j->state_->broken = true;
    unlinkJoint(*j);
    runtime_.world().destroy(*j);
  }
  contacts_.report(*dispatcher_);
}

// ---- queries

std::optional<RaycastHit> PhysicsScene::raycast(glm::vec3 from, glm::vec3 to, uint32_t mask, QueryTriggers triggers) {
  syncForQueries();
  RayCallback cb(mask, triggers);
  world_->rayTest(toBt(from), toBt(to), cb);
  if (!cb.collider) return std::nullopt;
  RaycastHit hit;
  hit.distance = cb.m_closestHitFraction * glm::length(to - from);
  hit.point = from + (to - from) * cb.m_closestHitFraction;
  hit.normal = glm::normalize(toGlm(cb.normal));
  hit.collider = cb.collider;
  hit.object = &cb.collider->object();
  hit.rigidBody = cb.collider->attachedRigidBody();
  return hit;
}

std::vector<Collider*> PhysicsScene::overlapSphere(glm::vec3 center, float radius, uint32_t mask,
                                                   QueryTriggers triggers) {
  syncForQueries();
  btSphereShape sphere(std::max(radius, 0.001f));
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
  OverlapCallback cb(&probe, mask, triggers);
  world_->contactTest(&probe, cb);
  return cb.found;
}

}  // namespace gx
