#pragma once

#include <span>

#include "engine/anim/PoseLibrary.h"

namespace gx {

// The deer's clips: idle (grazing), walk, run, jump.
std::span<const NamedPose> deerPoses();

}  // namespace gx
