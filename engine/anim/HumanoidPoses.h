#pragma once

#include <span>

#include "engine/anim/PoseLibrary.h"

namespace gx {

// The people's and the player's clips: idle, walk styles, run, duck, dances, aiming, blows,
// throw, hit, phone, sit-aim, angry, tumble, drive, wave.
std::span<const NamedPose> humanoidPoses();

}  // namespace gx
