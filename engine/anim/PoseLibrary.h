#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/anim/Pose.h"
#include "engine/anim/RigLayout.h"

namespace gx {

// What a procedural clip is posed from: its phase (0..1, wrapping for looping clips) and up
// to two parameter values the state names (a walk's speed, a driver's throttle and steering).
struct PoseInput {
  float phase = 0.f;
  float a = 1.f;
  float b = 0.f;
};

// Writes the bones the clip moves; bones it leaves alone keep what the pose held.
using PoseFn = void (*)(Pose& pose, const PoseInput& in);

struct NamedPose {
  std::string_view name;
  PoseFn fn;
};

PoseFn findPose(RigKind rig, std::string_view name);  // null when the rig has no such clip
std::vector<std::string_view> poseNames(RigKind rig);

}  // namespace gx
