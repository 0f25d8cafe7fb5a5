/*
 * Finds clips by scanning the table of the chosen rig, in table order; names must match exactly,
 * including case.
 */
#include "engine/anim/PoseLibrary.h"

#include "engine/anim/DeerPoses.h"
#include "engine/anim/HumanoidPoses.h"

namespace gx {

namespace {
std::span<const NamedPose> posesOf(RigKind rig) {
  switch (rig) {
    case RigKind::Humanoid: return humanoidPoses();
    case RigKind::Deer: return deerPoses();
    case RigKind::None: break;
  }
  // The empty span makes findPose return null and poseNames an empty list, without a special case
  // in either.
  return {};
}
}  // namespace

PoseFn findPose(RigKind rig, std::string_view name) {
  for (const NamedPose& p : posesOf(rig)) {
    if (p.name == name) return p.fn;
  }
  return nullptr;
}

std::vector<std::string_view> poseNames(RigKind rig) {
  std::vector<std::string_view> names;
  for (const NamedPose& p : posesOf(rig)) names.push_back(p.name);
  return names;
}

}  // namespace gx
