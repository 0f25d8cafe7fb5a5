/*
 * Takes the accelerometer reading at enable as the zero, steers by the sideways difference from it
 * and sends 0 on disable if the wheel was turned.
 */
#include "game/hud/TiltSteer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "game/vehicles/MobileInput.h"

float TiltSteer::steerAt(float sideways, float sensitivity) {
  if (!std::isfinite(sideways) || !(std::abs(sideways) > kDeadZone)) return 0.f;
  const float s = sensitivity > 0.f ? sensitivity : 1.f;
  const float beyond = std::abs(sideways) - kDeadZone;
  // At sensitivity 1, 0.19 g sideways gives 0.16 / 0.32 = 0.5; at sensitivity 2 it reaches full
  // lock.
  return std::copysign(std::min(1.f, beyond * s / (kFullLock - kDeadZone)), sideways);
}

void TiltSteer::onEnable() {
  rest_ = runtime().input().acceleration();
  value_ = 0.f;
}

void TiltSteer::onFrame() {
  const glm::vec3 a = runtime().input().acceleration();
  const float now = steerAt(a.x - rest_.x, sensitivity);
  if (now != value_) pass(now);
}

void TiltSteer::onDisable() {
  if (value_ != 0.f) pass(0.f);
}

void TiltSteer::pass(float value) {
  value_ = value;
  if (setter) setter->SetSteer(value);
}
