#include "engine/anim/Pose.h"

#include "engine/core/Math.h"

namespace gx {

void Pose::set(int bone, glm::vec3 eulerDegrees) { rotation[static_cast<size_t>(bone)] = math::euler(eulerDegrees); }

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
