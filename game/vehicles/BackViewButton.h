#pragma once

#include "engine/core/Slot.h"

// The button that looks back from behind the car: shown only while the camera is behind it.
// The HUD holds it and plugs itself in, so the car camera never reaches up to the HUD.
class BackViewButton {
 public:
  static inline gx::Slot<BackViewButton> Instance;

  virtual void ShowBackViewButton(bool on) = 0;

 protected:
  ~BackViewButton() = default;
};
