#include "engine/physics/PhysicsWorld.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsScene.h"

namespace gx {

namespace {
// Bullet's rays need an end; nothing in a city is farther than this.
constexpr float kFarthest = 100000.f;

bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

PhysicsWorld::PhysicsWorld(Runtime& runtime)
    : runtime_(runtime), scene_(std::make_unique<PhysicsScene>(runtime)), simulatedTime_(runtime.time().time()) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* physicsWorldOf(Runtime& runtime) { return runtime.system<PhysicsWorld>(); }

glm::vec3 PhysicsWorld::gravity() const { return toGlm(scene_->world().getGravity()); }

void PhysicsWorld::ignoreLayerCollision(int layerA, int layerB, bool ignore) {
  scene_->setLayersCollide(layerA, layerB, !ignore);
}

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
  if (!finite(origin) || !std::isfinite(length) || length < 1e-6f || std::isnan(maxDistance)) {
    Log::warn("physics: a ray needs a finite origin and a non-zero direction; it hits nothing");
    return std::nullopt;
  }
  float reach = std::clamp(maxDistance, 0.f, kFarthest);
  if (reach <= 0.f) return std::nullopt;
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

float PhysicsWorld::interpolationAlpha() const {
  double ahead = runtime_.time().time() - simulatedTime_;
  return std::clamp(static_cast<float>(ahead / runtime_.time().fixedDeltaTime()), 0.f, 1.f);
}

size_t PhysicsWorld::bodyCount() const { return scene_->bodyCount(); }
size_t PhysicsWorld::awakeBodyCount() const { return scene_->awakeBodyCount(); }

void PhysicsWorld::physicsStep(float step) {
  scene_->step(step);
  simulatedTime_ += step;
}

void PhysicsWorld::sceneChanged() { simulatedTime_ = runtime_.time().time(); }

}  // namespace gx
