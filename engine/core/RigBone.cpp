/*
 * Builds a tree of objects from a flat list of bones.
 */
#include "engine/core/RigBone.h"

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace gx {

Object& buildBones(World& world, Object& parent, std::span<const RigBone> bones) {
  std::vector<Object*> made;
  for (const RigBone& bone : bones) {
    // Bones are made in list order, so a parent must stand before its children.
    Object* under = bone.parent < 0 ? &parent : made[static_cast<size_t>(bone.parent)];
    Object& o = world.create(std::string(bone.objectName), under);
    o.transform().setLocalPosition(bone.restPosition);
    made.push_back(&o);
  }
  // The list must hold at least one bone.
  return *made.front();
}

}  // namespace gx
