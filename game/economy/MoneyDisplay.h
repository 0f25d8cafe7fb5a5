#pragma once

#include "engine/core/Slot.h"

// What shows the balance and the short "done" tip after a purchase. The HUD is one and plugs
// itself in, so the money never reaches up to it.
class MoneyDisplay {
 public:
  static inline gx::Slot<MoneyDisplay> Instance;

  virtual void UpdateMoneyText() = 0;
  virtual void displayTips() = 0;

 protected:
  ~MoneyDisplay() = default;
};
