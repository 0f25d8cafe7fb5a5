/*
 * Moves a stored steering value toward the requested one by a limited amount per call, with the
 * rate chosen by speed and direction.
 */
#include "game/vehicles/SteeringRamp.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

float SteeringRamp::step(float target, float speed, float dt) {
  // A NaN or infinite request counts as centred.
  target = std::isfinite(target) ? std::clamp(target, -1.f, 1.f) : 0.f;
  const float fast = fastSpeed > 0.f ? std::clamp(std::abs(speed) / fastSpeed, 0.f, 1.f) : 1.f;
  // With the default rates, 17.5 m/s gives a fast of 0.5 and a turn-in of 3.3 per second.
  const float turnIn = gx::math::lerp(turnInRate, turnInRateFast, fast) * (response > 0.f ? response : 1.f);
  if (value_ * target < 0.f) {
    // Across the middle: straighten first, then turn in the other way.
    value_ = gx::math::moveTowards(value_, 0.f, returnRate * dt);
  } else {
    const float rate = std::abs(target) > std::abs(value_) ? turnIn : returnRate;
    value_ = gx::math::moveTowards(value_, target, rate * dt);
  }
  return value_;
}
