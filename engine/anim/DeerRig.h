#pragma once

#include <array>

#include "engine/anim/RigLayout.h"

namespace gx {

class Object;
class World;

// The deer of deer mode. Each leg's lower half is an object named "Lower" under the leg.
namespace DeerBone {
enum : int {
  Body,
  Neck,
  Head,
  LegFL,
  LowerFL,
  LegFR,
  LowerFR,
  LegBL,
  LowerBL,
  LegBR,
  LowerBR,
  Count
};
}

// Forward is +z, left is -x; the body sits 1 m above the hooves.
inline constexpr std::array<RigBone, DeerBone::Count> kDeerBones{{
    {"Body", "Body", -1, {0.f, 1.f, 0.f}},
    {"Neck", "Neck", DeerBone::Body, {0.f, 0.15f, 0.55f}},
    {"Head", "Head", DeerBone::Neck, {0.f, 0.4f, 0.1f}},
    {"LegFL", "LegFL", DeerBone::Body, {-0.18f, -0.1f, 0.45f}},
    {"LegFL/Lower", "Lower", DeerBone::LegFL, {0.f, -0.45f, 0.f}},
    {"LegFR", "LegFR", DeerBone::Body, {0.18f, -0.1f, 0.45f}},
    {"LegFR/Lower", "Lower", DeerBone::LegFR, {0.f, -0.45f, 0.f}},
    {"LegBL", "LegBL", DeerBone::Body, {-0.18f, -0.1f, -0.45f}},
    {"LegBL/Lower", "Lower", DeerBone::LegBL, {0.f, -0.45f, 0.f}},
    {"LegBR", "LegBR", DeerBone::Body, {0.18f, -0.1f, -0.45f}},
    {"LegBR/Lower", "Lower", DeerBone::LegBR, {0.f, -0.45f, 0.f}},
}};

// The bone objects under `parent` (the deer's root, at the hooves); returns "Body".
Object& buildDeerRig(World& world, Object& parent);

}  // namespace gx
