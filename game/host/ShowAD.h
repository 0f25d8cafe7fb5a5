#pragma once

#include <cstdint>

#include "engine/core/Component.h"

// A button that asks for an interstitial advert on a tap, or on every n-th tap.
class ShowAD : public gx::Component {
 public:
  int32_t x = 0;

  void Click();
  void Clickx(int n);
};
