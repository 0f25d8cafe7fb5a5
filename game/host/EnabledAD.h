#pragma once

#include "engine/core/Component.h"

// A panel that brings an interstitial advert each time it is shown.
class EnabledAD : public gx::Component {
 public:
  void onEnable() override;
};
