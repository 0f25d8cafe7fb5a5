/*
 * Builds the humanoid bones; rigLayout is non-null for RigKind::Humanoid, so dereferencing holds.
 */
#include "engine/anim/HumanoidRig.h"

namespace gx {

Object& buildHumanoidRig(World& world, Object& parent) { return buildRig(world, parent, *rigLayout(RigKind::Humanoid)); }

}  // namespace gx
