#pragma once

#include "engine/core/Component.h"

// The tutorial step tracker. The missions themselves are still to come; HUD actions already
// finish the step they belong to, which moves the tracker to the next one.
class Mission : public gx::Component {
 public:
  int MissionIndex = 0;

  void MissionFinish() { ++MissionIndex; }
};
