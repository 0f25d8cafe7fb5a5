#pragma once

#include <span>
#include <string_view>

#include <glm/vec3.hpp>

namespace gx {

class Object;
class World;

enum class RigKind { None, Humanoid, Deer };

// One bone of a rig: the key poses and layer masks use ("LegFL/Lower"), the name of its
// object ("Lower"), its parent bone (-1 for the root) and its rest position in the parent.
struct RigBone {
  std::string_view key;
  std::string_view objectName;
  int parent;
  glm::vec3 restPosition;
};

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
