#pragma once

#include "engine/core/Component.h"

// A scripted finger kept down on the screen until a moment of real time, so that a script
// can hold a control (the fire button, the stick) for a while and then let go.
class HeldTouch : public gx::Component {
 public:
  int finger = 0;
  double releaseAt = 0.0;

  void onFrame() override;
};
