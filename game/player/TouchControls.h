#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

// An on-screen control read as "held": from the finger going down on it until that finger
// lifts, even if it slides off the control meanwhile.
class TouchControls : public gx::Component, public gx::PointerHandler {
 public:
  bool pressed = false;

  bool active() const { return pressed; }

  void onPointerDown(const gx::PointerEvent&) override { pressed = true; }
  void onPointerUp(const gx::PointerEvent&) override { pressed = false; }
};
