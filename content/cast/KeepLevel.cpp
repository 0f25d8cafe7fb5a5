/*
 * Stores the starting world rotation and restores it after each frame.
 */
#include "content/cast/KeepLevel.h"

#include "engine/core/Transform.h"

namespace gx {

void KeepLevel::onStart() { rotation_ = transform().rotation(); }

void KeepLevel::onAfterFrame() { transform().setRotation(rotation_); }

}  // namespace gx
