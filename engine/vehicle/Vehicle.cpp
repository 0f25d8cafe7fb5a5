#include "engine/vehicle/Vehicle.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BulletAccess.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/Balance.h"
#include "engine/vehicle/DrivingAssist.h"
#include "engine/vehicle/VehicleEngine.h"
#include "engine/vehicle/Wheel.h"

namespace gx {

namespace {

constexpr float kStepDivisor = 0.01f;
// Below this a car with no input is held still, so parked cars do not creep down slopes.
constexpr float kParkSpeed = 0.3f;
constexpr float kReboundDamping = 2.5f;

glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btVector3 toBt(glm::vec3 v) { return {v.x, v.y, v.z}; }

// The closest hit below a wheel, skipping the car itself, triggers and layers the car does
// not stand on.
struct WheelRay : btCollisionWorld::ClosestRayResultCallback {
  WheelRay(const btVector3& from, const btVector3& to, const btCollisionObject* self, uint32_t mask)
      : ClosestRayResultCallback(from, to), self(self), mask(mask) {
    // The default convex cast is centimetres off on large boxes (a floor, a road slab),
    // which is enough to make a car bounce on a flat floor.
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (other == self || ignoredByRays(other)) return false;
    return ClosestRayResultCallback::needsCollision(proxy);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    int child = -1;
    if (result.m_localShapeInfo && result.m_collisionObject->getCollisionShape()->isCompound()) {
      child = result.m_localShapeInfo->m_triangleIndex;
    }
    Collider* c = colliderOf(result.m_collisionObject, child);
    if (c && (c->layer() < 0 || c->layer() > 31 || !(mask & (1u << c->layer())))) return m_closestHitFraction;
    collider = c;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
  }

  const btCollisionObject* self;
  uint32_t mask;
  Collider* collider = nullptr;
};

}  // namespace

glm::vec3 Vehicle::position() const { return body_ ? body_->position() : transform().position(); }
glm::quat Vehicle::rotation() const { return body_ ? body_->rotation() : transform().rotation(); }
glm::vec3 Vehicle::velocity() const { return body_ ? body_->velocity() : glm::vec3(0.f); }
glm::vec3 Vehicle::angularVelocity() const { return body_ ? body_->angularVelocity() : glm::vec3(0.f); }
float Vehicle::speed() const { return glm::length(velocity()); }
float Vehicle::forwardSpeed() const { return glm::dot(velocity(), math::forward(rotation())); }

float Vehicle::slipAngle() const {
  const glm::vec3 up = groundFrame_.up;
  glm::vec3 v = velocity();
  v -= up * glm::dot(v, up);
  // Below walking pace the direction of travel is noise.
  if (glm::length(v) < 3.f) return 0.f;
  const glm::vec3 f = groundFrame_.forward;
  const float deg = std::atan2(glm::dot(glm::cross(f, v), up), glm::dot(f, v)) * math::kRadToDeg;
  // Rolling backwards is not a slide of 180°.
  return std::abs(deg) > 90.f ? 0.f : deg;
}

VehicleMotion Vehicle::motion() const {
  return VehicleMotion{position(), rotation(), velocity(), angularVelocity(), grounded_, worldUp()};
}

glm::vec3 Vehicle::worldUp() const {
  const glm::vec3 g = physics_ ? physics_->gravity() : glm::vec3(0.f, -9.81f, 0.f);
  return glm::length(g) > 1e-6f ? -glm::normalize(g) : glm::vec3(0.f, 1.f, 0.f);
}

// Both leave a sleeping body asleep: the helpers push every step, and a parked car must be
// able to fall asleep all the same.
void Vehicle::addForce(glm::vec3 force) {
  if (btRigidBody* bt = body_ ? bulletBody(*body_) : nullptr) bt->applyCentralForce(toBt(force));
}

void Vehicle::addAngularAcceleration(glm::vec3 a) {
  if (btRigidBody* bt = body_ ? bulletBody(*body_) : nullptr) {
    bt->setAngularVelocity(bt->getAngularVelocity() + toBt(a * runtime().time().fixedDeltaTime()));
  }
}

void Vehicle::onStart() {
  stepFactor_ = runtime().time().fixedDeltaTime() / kStepDivisor;
  physics_ = physicsWorldOf(runtime());
  body_.reset(object().get<RigidBody>());
  gatherParts();
  groundFrame_ = GroundFrame::compute(position(), rotation(), {});
  if (!body_ || !physics_) {
    Log::warn("Vehicle '" + object().name() + "': " + (body_ ? "no physics world" : "no RigidBody on the car") +
              "; it will not move");
  } else if (wheels_.empty()) {
    Log::warn("Vehicle '" + object().name() + "' has no Wheel among its children; it will slide on its body");
  }
}

void Vehicle::gatherParts() {
  engine_.reset(object().getInChildren<VehicleEngine>(true));
  assist_.reset(object().getInChildren<DrivingAssist>(true));
  balance_.reset(object().getInChildren<Balance>(true));
  wheels_.clear();
  axles_.clear();
  drivenCount_ = 0;
  const Transform& car = transform();
  const glm::quat inverse = glm::inverse(car.rotation());
  float front = -1e9f, back = 1e9f;
  for (Wheel* w : object().getAllInChildren<Wheel>(true)) {
    if (!(w->radius > 0.f) || !(w->suspensionLength > 0.f)) {
      Log::warn("Vehicle '" + object().name() + "': wheel '" + w->object().name() +
                "' needs a radius and a suspension length above 0; the car runs without it");
      continue;
    }
    if (!w->mounted_) {
      w->mount_ = inverse * (w->transform().position() - car.position());
      w->mounted_ = true;
    }
    wheels_.emplace_back(w);
    if (w->driven) ++drivenCount_;
    front = std::max(front, w->mount_.z);
    back = std::min(back, w->mount_.z);
  }
  if (wheels_.size() >= 2) wheelbase_ = std::max(0.5f, front - back);
  // An axle is a left and a right wheel level with each other; a bike has none.
  for (auto& l : wheels_) {
    if (l->mount_.x >= 0.f) continue;
    for (auto& r : wheels_) {
      if (r->mount_.x > 0.f && std::abs(r->mount_.z - l->mount_.z) < 0.3f) {
        axles_.push_back({l, r});
        break;
      }
    }
  }
}

void Vehicle::onPhysicsStep() {
  RigidBody* body = body_.get();
  if (!body || !physics_ || body->isKinematic()) return;
  btRigidBody* bt = bulletBody(*body);
  if (!bt) {
    if (!warned_) Log::warn("Vehicle '" + object().name() + "': its body is not in the physics world");
    warned_ = true;
    return;
  }
  // A held handbrake alone keeps a car where it is: a traffic car that arrived holds it, and
  // waking for it would keep every such car awake for good.
  const bool drives = input_.accelerator() > 0.f || input_.brake() > 0.f || input_.steering() != 0.f || input_.boost();
  if (drives) {
    body->wakeUp();
  } else if (body->isSleeping()) {
    // A parked car costs nothing until something drives or hits it; its wheels stay as
    // they were when it fell asleep.
    return;
  }
  const float dt = runtime().time().fixedDeltaTime();
  const float fwdSpeed = forwardSpeed();

  // Steering: the assist takes lock away at speed, where full lock would only spin the car.
  float steerTarget = input_.steering() * maxSteerAngle;
  if (DrivingAssist* assist = assist_.get(); assist && assist->isActiveAndEnabled()) {
    steerTarget = steerTarget * assist->steeringScale(speed()) + assist->counterSteerAngle(slipAngle());
  }
  steerTarget = std::clamp(steerTarget, -maxSteerAngle, maxSteerAngle);
  steerAngle_ = math::moveTowards(steerAngle_, steerTarget, steerRate * dt);

  // The brake pedal reverses once the car has stopped, as on the touch controls.
  const bool reverse = input_.brake() > 0.1f && input_.accelerator() < 0.05f && fwdSpeed < 1.f;
  const float throttle = reverse ? input_.brake() : input_.accelerator();
  float brake = reverse ? 0.f : input_.brake();
  if (input_.accelerator() > 0.05f && fwdSpeed < -1.f) brake = std::max(brake, input_.accelerator());

  float radius = 0.35f;
  for (auto& w : wheels_) {
    if (w && w->driven) radius = w->effectiveRadius();
  }
  float drive = 0.f;
  if (VehicleEngine* e = engine_.get(); e && e->isActiveAndEnabled()) {
    drive = e->driveForce(fwdSpeed, throttle, reverse, input_.boost(), radius, dt);
  }

  // The grip goes at once when the handbrake is pulled and comes back over a moment, so a
  // drift carries on past the pull instead of snapping straight.
  const float gripNow = math::lerp(1.f, handbrakeGrip, input_.handbrake());
  rearGrip_ = gripNow < rearGrip_ ? gripNow : math::moveTowards(rearGrip_, gripNow, gripRecovery * dt);

  const float driveShare = drivenCount_ > 0 ? drive / static_cast<float>(drivenCount_) : 0.f;
  grounded_ = 0;
  std::vector<glm::vec3> normals;
  normals.reserve(wheels_.size());
  for (auto& w : wheels_) {
    if (!w) continue;
    stepWheel(*w, w->driven ? driveShare : 0.f, brake, dt);
    if (w->grounded_) {
      ++grounded_;
      normals.push_back(w->contactNormal_);
    }
    placeWheel(*w);
  }
  applyAntiRoll();

  const glm::vec3 v = velocity();
  bt->applyCentralForce(toBt(-dragCoefficient * glm::length(v) * v));
  groundFrame_ = GroundFrame::compute(position(), rotation(), normals);
}

void Vehicle::stepWheel(Wheel& wheel, float driveForce, float brake, float dt) {
  RigidBody& body = *body_;
  btRigidBody* bt = bulletBody(body);
  const glm::quat rot = rotation();
  const glm::vec3 up = math::up(rot);
  const glm::vec3 mount = position() + rot * wheel.mount_;
  const float radius = wheel.effectiveRadius();
  const float reach = wheel.suspensionLength + radius;
  const glm::vec3 end = mount - up * reach;

  btDiscreteDynamicsWorld* world = bulletWorld(*physics_);
  WheelRay ray(toBt(mount), toBt(end), bt, groundMask);
  world->rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
  wheel.steerAngle_ = wheel.steered ? steerAngle_ : 0.f;

  if (!ray.hasHit()) {
    wheel.grounded_ = false;
    wheel.compression_ = 0.f;
    wheel.load_ = 0.f;
    wheel.sideSlip_ = 0.f;
    return;
  }
  wheel.grounded_ = true;
  wheel.contactPoint_ = toGlm(ray.m_hitPointWorld);
  wheel.contactNormal_ = glm::normalize(toGlm(ray.m_hitNormalWorld));
  const float distance = ray.m_closestHitFraction * reach;
  wheel.compression_ = std::clamp(reach - distance, 0.f, wheel.suspensionLength);

  const glm::vec3 com = toGlm(bt->getCenterOfMassPosition());
  const glm::vec3 pointVelocity = velocity() + glm::cross(angularVelocity(), wheel.contactPoint_ - com);
  // How fast the spring is being pushed in right now: last step's change would lag a step
  // behind and over-correct a landing.
  const float compressionSpeed = -glm::dot(pointVelocity, up);
  // Rebound is damped harder than bump, as real dampers do: a landing's stored energy goes
  // into heat, not into throwing the car back up.
  const float damper = wheel.damperRate * (compressionSpeed < 0.f ? kReboundDamping : 1.f);
  // A spring only pushes; a damper pulling the car down would glue it to the road on crests.
  float spring = std::max(0.f, wheel.springRate * wheel.compression_ + damper * compressionSpeed);
  const float share = body_->mass() / static_cast<float>(std::max<size_t>(1, wheels_.size()));
  // Bump stop: in the last fifth of its travel the spring soaks up what is left of a hard
  // landing instead of storing it, or the car would bounce back off the road.
  const float bumpZone = wheel.compression_ - 0.8f * wheel.suspensionLength;
  if (bumpZone > 0.f && compressionSpeed > 0.f) {
    spring += 0.5f * share * compressionSpeed / dt * std::min(1.f, bumpZone / (0.2f * wheel.suspensionLength));
  }
  wheel.load_ = spring;

  const glm::vec3 n = wheel.contactNormal_;
  const glm::vec3 carForward = math::forward(rot);
  glm::vec3 heading = glm::angleAxis(wheel.steerAngle_ * math::kDegToRad, up) * carForward;
  heading -= n * glm::dot(heading, n);
  if (glm::length(heading) < 1e-4f) heading = carForward;
  heading = glm::normalize(heading);
  const glm::vec3 side = glm::cross(n, heading);

  const float along = glm::dot(pointVelocity, heading);
  const float across = glm::dot(pointVelocity, side);
  wheel.sideSlip_ = across;
  wheel.spin_ = math::wrapAngle(wheel.spin_ + along / radius * dt * math::kRadToDeg);

  // The force that would stop this wheel's share of the car in one step: brakes and grip
  // never push past it, so nothing jitters at a standstill.
  const float stopAlong = std::abs(along) * share / dt;
  float longitudinal = driveForce;
  float brakeAmount = brake * brakeForce / static_cast<float>(std::max<size_t>(1, wheels_.size()));
  float lateralGrip = 1.f;
  if (wheel.handbraked) {
    brakeAmount += input_.handbrake() * handbrakeForce / 2.f;
    lateralGrip = rearGrip_;
  }
  const bool idle = input_.accelerator() == 0.f && input_.brake() == 0.f && speed() < kParkSpeed;
  if (idle) brakeAmount = stopAlong;
  brakeAmount += rollingResistance * spring;
  longitudinal -= std::copysign(std::min(brakeAmount, stopAlong), along);
  float lateral = -across * share / dt * lateralStiffness;

  // Friction circle: what the tyre can hold is shared between cornering and driving, and
  // cornering is served first. Power and brakes then never steal the grip that keeps the
  // tail in line; breaking it loose is the handbrake's job.
  const float limit = wheel.effectiveGrip() * spring;
  lateral = std::clamp(lateral, -limit * lateralGrip, limit * lateralGrip);
  const float left = std::sqrt(std::max(0.f, limit * limit - lateral * lateral));
  longitudinal = std::clamp(longitudinal, -left, left);

  glm::vec3 at = wheel.contactPoint_;
  glm::vec3 springAxis = up;
  // A two-wheeler's rider decides its lean: its tyres push at the height of the centre of
  // mass, so cornering does not throw it over the way it rolls a car, and a leaning bike's
  // spring holds it up from the road instead of pushing it sideways.
  if (Balance* b = balance_.get(); b && b->isActiveAndEnabled()) {
    at += up * glm::dot(com - at, up);
    springAxis = n;
  }
  const glm::vec3 force = springAxis * spring + heading * longitudinal + side * lateral;
  // Straight on the Bullet body: the component's own call would wake it every step and a
  // parked car would never fall asleep.
  bt->applyForce(toBt(force), toBt(at) - bt->getCenterOfMassPosition());
  if (ray.collider) {
    if (RigidBody* other = ray.collider->attachedRigidBody(); other && other != &body && !other->isKinematic()) {
      other->addForceAtPosition(-force, wheel.contactPoint_);
    }
  }
}

void Vehicle::applyAntiRoll() {
  btRigidBody* bt = bulletBody(*body_);
  const glm::vec3 up = math::up(rotation());
  for (Axle& a : axles_) {
    Wheel* l = a.left.get();
    Wheel* r = a.right.get();
    if (!l || !r || !l->grounded_ || !r->grounded_) continue;
    // The outer, more compressed side is held up and the inner pulled down: less body roll.
    const float f = (l->compression_ - r->compression_) * antiRoll;
    const btVector3 com = bt->getCenterOfMassPosition();
    bt->applyForce(toBt(up * f), toBt(l->contactPoint_) - com);
    bt->applyForce(toBt(-up * f), toBt(r->contactPoint_) - com);
  }
}

void Vehicle::placeWheel(Wheel& wheel) {
  const float drop = wheel.suspensionLength - wheel.compression_;
  const glm::vec3 local = wheel.mount_ - glm::vec3(0.f, drop, 0.f);
  const glm::quat turn = math::euler(wheel.spin_, wheel.steerAngle_, 0.f);
  Object& o = wheel.object();
  if (o.parent() == &object()) {
    o.transform().setLocalPosition(local);
    o.transform().setLocalRotation(turn);
  } else {
    const glm::quat rot = rotation();
    o.transform().setPositionAndRotation(position() + rot * local, rot * turn);
  }
}

}  // namespace gx
