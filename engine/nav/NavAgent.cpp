/*
 * Keeps one agent's movement settings and passes requests to the crowd that its navigation system
 * holds. Each setter stores its value first and then, where the crowd keeps a copy, has the crowd
 * read it back. Route, remaining distance and velocity live in the crowd, so without a system or
 * crowd the queries fall back to zero and a destination is refused.
 */
#include "engine/nav/NavAgent.h"

#include <cmath>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavSystem.h"

namespace gx {

// The members left out take their in-class defaults, so a copy starts with crowdIndex_ at -1 and
// no system until it is enabled.
NavAgent::NavAgent(const NavAgent& other)
    : Component(other),
      speed_(other.speed_),
      acceleration_(other.acceleration_),
      angularSpeed_(other.angularSpeed_),
      radius_(other.radius_),
      height_(other.height_),
      stopped_(other.stopped_),
      areaMask_(other.areaMask_) {}

namespace {
bool finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

bool NavAgent::accept(float value, float minimum, const char* what) const {
  if (std::isfinite(value) && value >= minimum) return true;
  Log::warn(fmt::format("nav agent on \"{}\": {} {} refused; it keeps the old value", object().name(), what, value));
  return false;
}

NavAgent::~NavAgent() {
  if (system_ && registered_) system_->forget(*this);
}

void NavAgent::onEnable() {
  if (!system_) system_ = runtime().system<NavSystem>();
  if (!system_) {
    Log::error(fmt::format("nav agent on \"{}\": the game has no navigation system; it stays put", object().name()));
    return;
  }
  system_->enable(*this);
}

void NavAgent::onDisable() {
  if (system_) system_->disable(*this);
}

// destination_ keeps the point as asked for, while the crowd steers to the nearest point on the
// mesh. It changes only once a route is planned.
bool NavAgent::setDestination(glm::vec3 target) {
  if (!finite(target)) {
    Log::warn(fmt::format("nav agent on \"{}\": destination ({}, {}, {}) refused", object().name(), target.x, target.y,
                          target.z));
    return false;
  }
  if (!system_ || !system_->crowd_ || !system_->crowd_->setDestination(*this, target)) return false;
  destination_ = target;
  hasPath_ = true;
  return true;
}

// Does nothing without a crowd; the fields keep the values, and NavCrowd::add reads them when the
// agent joins.
void NavAgent::pushSettings() {
  if (system_ && system_->crowd_) system_->crowd_->applySettings(*this);
}

void NavAgent::setSpeed(float metresPerSecond) {
  if (!accept(metresPerSecond, 0.f, "speed")) return;
  speed_ = metresPerSecond;
  pushSettings();
}

void NavAgent::setAcceleration(float metresPerSecondSquared) {
  if (!accept(metresPerSecondSquared, 0.f, "acceleration")) return;
  acceleration_ = metresPerSecondSquared;
  pushSettings();
}

void NavAgent::setRadius(float metres) {
  if (!accept(metres, 0.f, "radius")) return;
  radius_ = metres;
  pushSettings();
}

void NavAgent::setHeight(float metres) {
  if (!accept(metres, 0.01f, "height")) return;
  height_ = metres;
  pushSettings();
}

// Needs no push: the crowd's writeBack reads this rate at every update.
void NavAgent::setAngularSpeed(float degreesPerSecond) {
  if (accept(degreesPerSecond, 0.f, "angular speed")) angularSpeed_ = degreesPerSecond;
}

void NavAgent::setStopped(bool stopped) {
  stopped_ = stopped;
  pushSettings();
}

void NavAgent::setAreaMask(uint32_t mask) {
  areaMask_ = mask;
  pushSettings();
}

float NavAgent::remainingDistance() const {
  return system_ && system_->crowd_ ? system_->crowd_->remainingDistance(*this) : 0.f;
}

// Without a crowd the distance counts as 0, so 0.5 gives true and 0 gives false.
bool NavAgent::remainingBelow(float metres) const {
  return system_ && system_->crowd_ ? system_->crowd_->remainingBelow(*this, metres) : 0.f < metres;
}

glm::vec3 NavAgent::velocity() const {
  return system_ && system_->crowd_ ? system_->crowd_->velocity(*this) : glm::vec3(0.f);
}

}  // namespace gx
