#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gx {
class Object;
}

// A walk-over money pickup: it pays out once the player comes within reach and is gone.
class MoneyTrigger : public gx::Component {
 public:
  static constexpr float kReach = 2.f;

  gx::Ref<gx::Object> Player;

  void onCreate() override;
  void onFrame() override;
};
