#pragma once

#include <span>
#include <string_view>

#include "engine/core/RigBone.h"

namespace gx {

class Object;
class World;

enum class RigKind { None, Humanoid, Deer };

struct RigLayout {
  RigKind kind;
  std::string_view name;
  std::span<const RigBone> bones;
  int head;  // the bone that looks at things
};

// Null for RigKind::None: such controllers only keep time and fire events (HUD, weapons).
const RigLayout* rigLayout(RigKind kind);
int rigBoneIndex(const RigLayout& layout, std::string_view key);  // -1 when absent

// Makes the bone objects with their rest poses under `parent`; returns the root bone.
Object& buildRig(World& world, Object& parent, const RigLayout& layout);

}  // namespace gx
