#pragma once

#include "engine/anim/RigLayout.h"
#include "engine/core/HumanoidBones.h"

namespace gx {

class Object;
class World;

// The bone objects under `parent` (usually the person's root, at the feet); returns "Hips".
Object& buildHumanoidRig(World& world, Object& parent);

}  // namespace gx
