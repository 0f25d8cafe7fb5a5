#pragma once

#include <span>
#include <string_view>

#include <glm/vec3.hpp>

namespace gx {

class Object;
class World;

// One bone of a rig: the key poses and layer masks use ("LegFL/Lower"), the name of its
// object ("Lower"), its parent bone (-1 for the root) and its rest position in the parent.
struct RigBone {
  std::string_view key;
  std::string_view objectName;
  int parent;
  glm::vec3 restPosition;
};

// Makes the bone objects with their rest poses under `parent`; returns the root bone.
Object& buildBones(World& world, Object& parent, std::span<const RigBone> bones);

}  // namespace gx
