#include "engine/nav/NavAgent.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavSystem.h"

namespace gx {

NavAgent::NavAgent(const NavAgent& other)
    : Component(other),
      speed_(other.speed_),
      acceleration_(other.acceleration_),
      angularSpeed_(other.angularSpeed_),
      radius_(other.radius_),
      height_(other.height_),
      stopped_(other.stopped_),
      areaMask_(other.areaMask_) {}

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

bool NavAgent::setDestination(glm::vec3 target) {
  if (!system_ || !system_->crowd_ || !system_->crowd_->setDestination(*this, target)) return false;
  destination_ = target;
  hasPath_ = true;
  return true;
}

void NavAgent::pushSettings() {
  if (system_ && system_->crowd_) system_->crowd_->applySettings(*this);
}

void NavAgent::setSpeed(float metresPerSecond) {
  speed_ = metresPerSecond;
  pushSettings();
}

void NavAgent::setAcceleration(float metresPerSecondSquared) {
  acceleration_ = metresPerSecondSquared;
  pushSettings();
}

void NavAgent::setRadius(float metres) {
  radius_ = metres;
  pushSettings();
}

void NavAgent::setHeight(float metres) {
  height_ = metres;
  pushSettings();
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

glm::vec3 NavAgent::velocity() const {
  return system_ && system_->crowd_ ? system_->crowd_->velocity(*this) : glm::vec3(0.f);
}

}  // namespace gx
