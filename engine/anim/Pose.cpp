#include "engine/anim/Pose.h"

#include <cmath>

#include "engine/core/Math.h"

namespace gx {

// The engine's euler order (roll, then pitch, then yaw) in closed form: posing a crowd calls
// this a dozen times per person per frame, and zero angles cost no sine here.
void Pose::set(int bone, glm::vec3 eulerDegrees) {
  auto half = [](float degrees, float& s, float& c) {
    if (degrees == 0.f) {
      s = 0.f;
      c = 1.f;
    } else {
      const float r = 0.5f * degrees * math::kDegToRad;
      s = std::sin(r);
      c = std::cos(r);
    }
  };
  float sx, cx, sy, cy, sz, cz;
  half(eulerDegrees.x, sx, cx);
  half(eulerDegrees.y, sy, cy);
  half(eulerDegrees.z, sz, cz);
  rotation[static_cast<size_t>(bone)] = glm::quat(cx * cy * cz + sx * sy * sz, sx * cy * cz + cx * sy * sz,
                                                  cx * sy * cz - sx * cy * sz, cx * cy * sz - sx * sy * cz);
}

Pose blendPoses(const Pose& base, const Pose& over, float weight, const BoneMask& mask) {
  if (weight <= 0.f) return base;
  if (weight >= 1.f && mask.all()) return over;
  Pose out = base;
  for (int i = 0; i < kMaxBones; ++i) {
    if (mask.test(static_cast<size_t>(i))) out.rotation[i] = math::slerp(base.rotation[i], over.rotation[i], weight);
  }
  // The lift belongs to the root bone, which is bone 0 of every rig.
  if (mask.test(0)) out.rootLift = math::lerp(base.rootLift, over.rootLift, weight);
  return out;
}

}  // namespace gx
