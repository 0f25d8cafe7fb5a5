#pragma once

#include "engine/core/Component.h"

namespace gx {

// Drives the car it sits on from the keyboard axes, for the sandbox: "Vertical" is the
// accelerator forwards and the brake backwards, "Horizontal" steers, Space is the handbrake
// and Left Shift the nitrous.
class KeyboardDriver : public Component {
 public:
  void onPhysicsStep() override;
};

}  // namespace gx
