#include "engine/vehicle/VehicleEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace gx {

namespace {
constexpr float kRadPerSecToRpm = 60.f / (2.f * math::kPi);
constexpr float kUpshiftAt = 0.88f;    // of maxRpm
constexpr float kDownshiftAt = 0.42f;  // of maxRpm
}  // namespace

float VehicleEngine::torqueCurve(float rpm) const {
  if (rpm > maxRpm) return 0.f;  // the limiter
  if (rpm <= peakRpm) {
    const float rise = peakRpm > idleRpm ? (rpm - idleRpm) / (peakRpm - idleRpm) : 1.f;
    return 0.65f + 0.35f * std::clamp(rise, 0.f, 1.f);
  }
  return 1.f - 0.3f * (rpm - peakRpm) / std::max(1.f, maxRpm - peakRpm);
}

float VehicleEngine::driveForce(float forwardSpeed, float throttle, bool reverse, bool boost, float wheelRadius,
                                float dt) {
  throttle = std::clamp(throttle, 0.f, 1.f);
  if (gearRatios.empty() || wheelRadius <= 0.f) {
    boosting_ = false;
    return 0.f;
  }
  const int gears = static_cast<int>(gearRatios.size());
  if (reverse) {
    gear_ = -1;
  } else if (gear_ < 1 || gear_ > gears) {
    gear_ = 1;
  }
  auto ratioOf = [&](int g) { return g < 0 ? reverseRatio : gearRatios[static_cast<size_t>(g - 1)]; };
  auto rpmAt = [&](int g) {
    return std::abs(forwardSpeed) / wheelRadius * ratioOf(g) * finalDrive * kRadPerSecToRpm;
  };

  shiftTimer_ = std::max(0.f, shiftTimer_ - dt);
  if (gear_ > 0 && shiftTimer_ <= 0.f) {
    if (gear_ < gears && rpmAt(gear_) > kUpshiftAt * maxRpm) {
      ++gear_;
      shiftTimer_ = shiftTime;
    } else if (gear_ > 1 && rpmAt(gear_) < kDownshiftAt * maxRpm && rpmAt(gear_ - 1) < 0.8f * maxRpm) {
      // Only when the lower gear has room, or the box would hunt between two gears.
      --gear_;
      shiftTimer_ = shiftTime;
    }
  }
  rpm_ = std::max(idleRpm, rpmAt(gear_));

  boosting_ = boost && canBoost && !reverse && throttle > 0.f;
  if (throttle == 0.f) {
    // Fades out at walking pace so that it never pushes a standing car back and forth.
    return -engineBraking * std::clamp(forwardSpeed / 2.f, -1.f, 1.f);
  }
  if (shiftTimer_ > 0.f && !boosting_) return 0.f;

  float limit = reverse ? reverseTopSpeed : topSpeed * (boosting_ ? boostTopSpeed : 1.f);
  // Fade the drive out over the last 5 % instead of cutting it, so the car does not buzz on
  // the limit.
  const float fade = std::clamp((limit - std::abs(forwardSpeed)) / std::max(0.05f * limit, 0.1f), 0.f, 1.f);
  float force = throttle * maxTorque * torqueCurve(rpm_) * ratioOf(gear_) * finalDrive / wheelRadius * fade;
  if (boosting_) force *= boostFactor;
  return reverse ? -force : force;
}

}  // namespace gx
