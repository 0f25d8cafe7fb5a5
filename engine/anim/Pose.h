#pragma once

#include <array>
#include <bitset>

#include <glm/gtc/quaternion.hpp>

namespace gx {

// Both rigs we ship have eleven bones; a fixed array keeps posing free of allocations.
inline constexpr int kMaxBones = 12;
using BoneMask = std::bitset<kMaxBones>;

// A rig's pose as offsets from its rest pose: a rotation per bone (identity = rest) and how
// far the root bone is lifted (negative when crouching or sitting).
struct Pose {
  std::array<glm::quat, kMaxBones> rotation;
  float rootLift = 0.f;

  Pose() { rotation.fill(glm::quat(1.f, 0.f, 0.f, 0.f)); }

  void set(int bone, glm::vec3 eulerDegrees);
};

// `weight` 0 keeps `base`, 1 gives `over`; bones outside the mask keep `base`.
Pose blendPoses(const Pose& base, const Pose& over, float weight, const BoneMask& mask = BoneMask().set());

}  // namespace gx
