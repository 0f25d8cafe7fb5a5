/*
 * Describes the rigs and hands their bone tables to the shared bone builder.
 */
#include "engine/anim/RigLayout.h"

#include "engine/anim/DeerRig.h"
#include "engine/anim/HumanoidRig.h"
#include "engine/core/World.h"

namespace gx {

const RigLayout* rigLayout(RigKind kind) {
  // Static, so the returned pointers stay valid and can be kept.
  static const RigLayout humanoid{RigKind::Humanoid, "humanoid", kHumanoidBones, HumanoidBone::Head};
  static const RigLayout deer{RigKind::Deer, "deer", kDeerBones, DeerBone::Head};
  switch (kind) {
    case RigKind::Humanoid: return &humanoid;
    case RigKind::Deer: return &deer;
    case RigKind::None: break;
  }
  return nullptr;
}

int rigBoneIndex(const RigLayout& layout, std::string_view key) {
  for (size_t i = 0; i < layout.bones.size(); ++i) {
    // The position found doubles as the bone's enum value, because kDeerBones, for one, lists its
    // bones in DeerBone order.
    if (layout.bones[i].key == key) return static_cast<int>(i);
  }
  return -1;
}

Object& buildRig(World& world, Object& parent, const RigLayout& layout) { return buildBones(world, parent, layout.bones); }

}  // namespace gx
