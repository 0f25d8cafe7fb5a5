#pragma once

#include <array>

#include "engine/core/RigBone.h"

namespace gx {

// The people's and the player's skeleton. The ragdoll and the meshes hang on the same bone
// objects, so these names are shared by animation, physics and content.
namespace HumanoidBone {
enum : int {
  Hips,
  Spine,
  Head,
  UpperArmL,
  LowerArmL,
  UpperArmR,
  LowerArmR,
  UpperLegL,
  LowerLegL,
  UpperLegR,
  LowerLegR,
  Count
};
}

// Left is -x. The hips sit 1 m above the feet; limbs hang straight down at rest.
inline constexpr std::array<RigBone, HumanoidBone::Count> kHumanoidBones{{
    {"Hips", "Hips", -1, {0.f, 1.f, 0.f}},
    {"Spine", "Spine", HumanoidBone::Hips, {0.f, 0.2f, 0.f}},
    {"Head", "Head", HumanoidBone::Spine, {0.f, 0.5f, 0.f}},
    {"UpperArm.L", "UpperArm.L", HumanoidBone::Spine, {-0.22f, 0.42f, 0.f}},
    {"LowerArm.L", "LowerArm.L", HumanoidBone::UpperArmL, {0.f, -0.3f, 0.f}},
    {"UpperArm.R", "UpperArm.R", HumanoidBone::Spine, {0.22f, 0.42f, 0.f}},
    {"LowerArm.R", "LowerArm.R", HumanoidBone::UpperArmR, {0.f, -0.3f, 0.f}},
    {"UpperLeg.L", "UpperLeg.L", HumanoidBone::Hips, {-0.1f, -0.05f, 0.f}},
    {"LowerLeg.L", "LowerLeg.L", HumanoidBone::UpperLegL, {0.f, -0.45f, 0.f}},
    {"UpperLeg.R", "UpperLeg.R", HumanoidBone::Hips, {0.1f, -0.05f, 0.f}},
    {"LowerLeg.R", "LowerLeg.R", HumanoidBone::UpperLegR, {0.f, -0.45f, 0.f}},
}};

}  // namespace gx
