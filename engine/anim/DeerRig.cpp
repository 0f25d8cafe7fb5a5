/*
 * Builds the deer's bones; rigLayout is non-null for RigKind::Deer, so dereferencing holds.
 */
#include "engine/anim/DeerRig.h"

namespace gx {

Object& buildDeerRig(World& world, Object& parent) { return buildRig(world, parent, *rigLayout(RigKind::Deer)); }

}  // namespace gx
