#pragma once

#include "engine/core/Component.h"

// Walks the player's capsule from the movement axes (on-screen stick or keys) and jumps on
// the jump button or the space key.
class FirstPersonController : public gx::Component {
 public:
  void onFrame() override;
};
