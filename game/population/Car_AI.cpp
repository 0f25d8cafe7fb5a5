#include "game/population/Car_AI.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Managers.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/vehicle/AiFollower.h"
#include "engine/vehicle/Vehicle.h"
#include "game/director/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/population/AIManager.h"
#include "game/vehicles/MobileInputGet.h"

namespace {

constexpr float kLookAheadMargin = 4.f;  // m beyond its braking distance that a car watches
constexpr float kHeightWindow = 3.f;     // m above or below that still stands in its road

}  // namespace

void Car_AI::defineOperations(gx::Operations<Car_AI>& ops) { ops.add("ResetSpeed", &Car_AI::ResetSpeed); }

void Car_AI::onCreate() {
  follower = object().get<gx::AiFollower>();
  if (follower) {
    baseSpeed_ = follower->cruiseSpeed;
    follower->passThrough = true;
  }
}

void Car_AI::onStart() {
  // A car set off towards a point of the route joins the route there rather than turning
  // round for its first point.
  if (const AIManager* ai = follower && follower->hasTarget() ? gx::need<AIManager>() : nullptr) {
    const auto& route = ai->carTargets;
    float best = 1e30f;
    for (size_t k = 0; k + 1 < route.size(); ++k) {
      const float d = glm::distance(route[k], follower->target());
      if (d < best) {
        best = d;
        currTarId = static_cast<int>(k) - 1;
      }
    }
  }
  MoveToNextPoint();
}

void Car_AI::MoveToNextPoint() {
  AIManager* ai = gx::need<AIManager>();
  const int count = ai ? static_cast<int>(ai->carTargets.size()) : 0;
  // The route's last entry closes the loop onto its first, so the wrap comes one early.
  currTarId += 1;
  if (currTarId >= count - 1) currTarId = 0;
  if (follower && ai) follower->setTarget(ai->GetNextCarTarget(currTarId));
  ++slowdowns_;
  invoke("ResetSpeed", kSlowSeconds);
}

void Car_AI::ResetSpeed() {
  // Each halving is undone once, so the speed always comes back to the car's own.
  slowdowns_ = std::max(0, slowdowns_ - 1);
}

float Car_AI::routeSpeed() const { return baseSpeed_ * std::pow(0.5f, static_cast<float>(slowdowns_)); }

glm::vec3 Car_AI::target() const { return follower ? follower->target() : glm::vec3(0.f); }

void Car_AI::onPhysicsStep() {
  if (!follower) return;
  if (playerDrivesIt()) {
    handOver();
    return;
  }
  float speed = routeSpeed();
  const float ahead = clearAhead();
  yielding_ = ahead >= 0.f;
  if (yielding_) speed = std::min(speed, std::sqrt(2.f * kYieldDecel * std::max(0.f, ahead - kStopGap)));
  follower->cruiseSpeed = speed;
}

void Car_AI::onDisable() {
  // A car switched off mid-slowdown comes back at its own speed, and a marker it was in
  // when it went counts again when it next drives through one.
  cancelInvoke("ResetSpeed");
  slowdowns_ = 0;
  insideMarkers_.clear();
  yielding_ = false;
  if (follower) follower->cruiseSpeed = baseSpeed_;
}

const gx::Object* Car_AI::markerOf(const gx::Collider& c) {
  for (const gx::Object* o = &c.object(); o; o = o->parent())
    if (o->tag() == "CarNav") return o;
  return nullptr;
}

void Car_AI::onTriggerEnter(gx::Collider& other) {
  const gx::Object* marker = markerOf(other);
  if (!marker) return;
  if (insideMarkers_[marker]++ == 0) MoveToNextPoint();
}

void Car_AI::onTriggerExit(gx::Collider& other) {
  const gx::Object* marker = markerOf(other);
  auto it = marker ? insideMarkers_.find(marker) : insideMarkers_.end();
  if (it != insideMarkers_.end() && --it->second <= 0) insideMarkers_.erase(it);
}

bool Car_AI::playerDrivesIt() const {
  const MobileInputGet* input = object().get<MobileInputGet>();
  return input && input->enabled();
}

void Car_AI::handOver() {
  follower->clearTarget();
  setEnabled(false);
}

float Car_AI::clearAhead() const {
  const gx::Vehicle* car = object().get<gx::Vehicle>();
  const glm::vec3 at = car ? car->position() : transform().position();
  const glm::vec3 forward = car ? car->groundFrame().forward : transform().forward();
  const glm::vec3 up = car ? car->groundFrame().up : glm::vec3(0.f, 1.f, 0.f);
  const glm::vec3 right = glm::normalize(glm::cross(up, forward));
  const float speed = car ? std::max(0.f, car->forwardSpeed()) : 0.f;
  const float reach = kStopGap + speed * speed / (2.f * kYieldDecel) + kLookAheadMargin;
  float nearest = -1.f;
  auto consider = [&](const gx::Object* o) {
    if (!o || o == &object() || !o->activeInHierarchy()) return;
    const glm::vec3 d = o->transform().position() - at;
    const float along = glm::dot(d, forward);
    if (along <= 0.f || along > reach) return;
    if (std::abs(glm::dot(d, right)) > kLaneHalfWidth || std::abs(glm::dot(d, up)) > kHeightWindow) return;
    if (nearest < 0.f || along < nearest) nearest = along;
  };
  if (const AIManager* ai = gx::need<AIManager>()) {
    for (const auto& person : ai->alivePeople) consider(person.get());
    for (const auto& other : ai->aiCars) consider(other.get());
  }
  if (const GameManager* gm = gx::need<GameManager>()) {
    if (gm->InTheCar && gm->carToDrive) {
      consider(&gm->carToDrive->object());
    } else if (gm->player) {
      consider(&gm->player->object());
    }
  }
  return nearest;
}
