/*
 * Screens queries and gravity changes for non-finite values before they reach the PhysicsScene it
 * owns, and works out where an object should be drawn between two physics steps. Calls that pass
 * the checks are forwarded to the scene, which holds the Bullet world. Around a step,
 * beforePhysicsStep runs checkMoved on the registered StepInterpolation components, and
 * physicsStep advances the scene before they record. drawnPose then reads interpolated poses at
 * the runtime's current step fraction and leaves the transforms as they are.
 */
#include "engine/physics/PhysicsWorld.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Object.h"
#include "engine/physics/BodyState.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/StepInterpolation.h"

namespace gx {

namespace {
// Bullet's rays need an end; nothing in a city is farther than this.
constexpr float kFarthest = 100000.f;

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

PhysicsWorld::PhysicsWorld(Runtime& runtime)
    : runtime_(runtime), scene_(std::make_unique<PhysicsScene>(runtime)) {
  runtime.setPoseSource(this);
}

PhysicsWorld::~PhysicsWorld() {
  // Another pose source may have been set since construction, and that one must stay.
  if (runtime_.poseSource() == this) runtime_.setPoseSource(nullptr);
}

PhysicsWorld* physicsWorldOf(Runtime& runtime) { return runtime.system<PhysicsWorld>(); }

glm::vec3 PhysicsWorld::gravity() const { return toGlm(scene_->world().getGravity()); }

void PhysicsWorld::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
  scene_->setLayersCollide(layerA, layerB, !ignore);
}

// The scene masks layer numbers to five bits, so 33 asks about layer 1 instead of failing.
bool PhysicsWorld::layersCollide(int layerA, int layerB) const { return scene_->layersCollide(layerA, layerB); }

void PhysicsWorld::setGravity(glm::vec3 gravity) {
  if (!finite(gravity)) {
    Log::error("physics: gravity must be finite; kept as it was");
    return;
  }
  // Bullet hands the new gravity to every body that follows the world's.
  scene_->world().setGravity(toBt(gravity));
}

std::optional<RaycastHit> PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                uint32_t layerMask, QueryTriggers triggers) {
  float length = glm::length(direction);
  // A NaN or infinite component makes the length non-finite, so direction needs no check of its
  // own. An infinite maxDistance is accepted, but NaN must stop here because it would pass through
  // both the clamp and the test for zero reach.
  if (!finite(origin) || !std::isfinite(length) || length < 1e-6f || std::isnan(maxDistance)) {
    Log::warn("physics: a ray needs a finite origin and a non-zero direction; it hits nothing");
    return std::nullopt;
  }
  // Infinity becomes 100000, and a negative distance becomes 0, which hits nothing and logs
  // nothing.
  float reach = std::clamp(maxDistance, 0.f, kFarthest);
  if (reach <= 0.f) return std::nullopt;
  // Dividing by the length keeps maxDistance in world units: direction (0, 0, 2) with a reach of
  // 10 ends 10 units away, not 20.
  return scene_->raycast(origin, origin + direction / length * reach, layerMask, triggers);
}

std::optional<RaycastHit> PhysicsWorld::linecast(glm::vec3 from, glm::vec3 to, uint32_t layerMask,
                                                 QueryTriggers triggers) {
  if (!finite(from) || !finite(to)) {
    Log::warn("physics: a line test needs finite ends; it hits nothing");
    return std::nullopt;
  }
  if (glm::length(to - from) < 1e-6f) return std::nullopt;
  return scene_->raycast(from, to, layerMask, triggers);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(glm::vec3 center, float radius, uint32_t layerMask,
                                                   QueryTriggers triggers) {
  if (!finite(center) || !std::isfinite(radius) || radius < 0.f) {
    Log::warn(fmt::format("physics: overlap sphere of radius {} is not a sphere; it finds nothing", radius));
    return {};
  }
  return scene_->overlapSphere(center, radius, layerMask, triggers);
}

float PhysicsWorld::interpolationAlpha() const { return runtime_.time().stepFraction(); }

namespace {

// Moves what stands at `stepped` to where `drawn` is: the drawn pose of everything rigidly
// under an object is this times its own.
glm::mat4 offset(glm::vec3 drawnPosition, glm::quat drawnRotation, const Transform& stepped) {
  const glm::quat turn = drawnRotation * glm::inverse(stepped.rotation());
  glm::mat4 m = glm::mat4_cast(turn);
  // This translation sends the stepped position exactly to the drawn one. With no turn, stepped x
  // = 10 and drawn x = 9.5 give -0.5, so a child at x = 12 is drawn at 11.5.
  m[3] = glm::vec4(drawnPosition - turn * stepped.position(), 1.f);
  return m;
}

bool stepped(const RigidBody* rb) { return rb && rb->isActiveAndEnabled() && rb->state() && !rb->state()->parked; }

}  // namespace

glm::mat4 PhysicsWorld::drawnPose(const Object& o) const {
  const glm::mat4& world = o.transform().localToWorld();
  const float alpha = interpolationAlpha();
  // The search starts at the object itself and the nearest ancestor that qualifies decides alone;
  // offsets from further up are not added.
  for (const Object* a = &o; a; a = a->parent()) {
    const Transform& t = a->transform();
    if (!t.movesOnSteps()) continue;
    // A parked bone is posed by animation under its person: it goes with whatever moves that.
    if (const auto* rb = a->get<RigidBody>(); stepped(rb)) {
      return offset(rb->interpolatedPosition(alpha), rb->interpolatedRotation(alpha), t) * world;
    }
    if (const auto* m = a->get<CharacterMotor>(); m && m->isActiveAndEnabled()) {
      glm::mat4 shift(1.f);
      // A motor contributes translation only, so rotation stays as the transform has it.
      shift[3] = glm::vec4(m->interpolatedPosition(alpha) - t.position(), 1.f);
      return shift * world;
    }
    if (const auto* s = a->get<StepInterpolation>(); s && s->isActiveAndEnabled()) {
      return offset(s->interpolatedPosition(alpha), s->interpolatedRotation(alpha), t) * world;
    }
  }
  return world;
}

// The list holds plain pointers that both step loops dereference, so a component must be taken out
// before it is destroyed.
void PhysicsWorld::removeInterpolated(StepInterpolation& s) { std::erase(interpolated_, &s); }

void PhysicsWorld::beforePhysicsStep() {
  for (StepInterpolation* s : interpolated_) s->checkMoved();
}

size_t PhysicsWorld::bodyCount() const { return scene_->bodyCount(); }
size_t PhysicsWorld::awakeBodyCount() const { return scene_->awakeBodyCount(); }

void PhysicsWorld::physicsStep(float step) {
  scene_->step(step);
  // Recording has to follow the scene's step, or the components would capture the poses from
  // before it.
  for (StepInterpolation* s : interpolated_) s->record();
}

}  // namespace gx
