/*
 * Measures the yaw and pitch to the target in the bone's own axes, clamps them, scales them by the
 * weight and adds them to the bone's local rotation.
 */
#include "engine/anim/BoneLookAt.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace gx {

void boneLookAt(Transform& bone, glm::vec3 target, float weight, const LookAtLimits& limits) {
  weight = math::clamp01(weight);
  if (weight <= 0.f || !std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z)) return;
  const glm::vec3 toTarget = bone.inverseTransformDirection(target - bone.position());
  const float flat = std::sqrt(toTarget.x * toTarget.x + toTarget.z * toTarget.z);
  if (flat < 1e-6f && std::fabs(toTarget.y) < 1e-6f) return;  // the target is at the bone itself
  const float yaw = std::atan2(toTarget.x, toTarget.z) * math::kRadToDeg;
  // Upward is negative pitch: a target at local (0, 1, 1) gives -45, which the default limit cuts
  // to -40 and a weight of 0.5 halves to -20.
  const float pitch = std::atan2(-toTarget.y, flat) * math::kRadToDeg;
  const float clampedYaw = std::clamp(yaw, -limits.maxYaw, limits.maxYaw);
  const float clampedPitch = std::clamp(pitch, -limits.maxPitch, limits.maxPitch);
  bone.setLocalRotation(bone.localRotation() * math::euler(clampedPitch * weight, clampedYaw * weight, 0.f));
}

}  // namespace gx
