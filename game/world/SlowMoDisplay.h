#pragma once

#include "engine/core/Slot.h"

// What shows slow motion on screen: its charge, whether it is on, and whether a screen over
// the game (the pause menu, game over) holds time stopped. The HUD is one and plugs itself in,
// so the effects never reach up to it.
class SlowMoDisplay {
 public:
  static inline gx::Slot<SlowMoDisplay> Instance;

  virtual void UpdateSlowMoTimer(float charge) = 0;
  virtual void HighlightSlowMo(bool on) = 0;
  virtual bool HoldsTime() const = 0;

 protected:
  ~SlowMoDisplay() = default;
};
