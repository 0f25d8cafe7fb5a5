#pragma once

#include "engine/core/Component.h"

// The "step done" note beside the mission button: it shows when a step pays and goes away
// by itself a moment later, on game time, so a step finished behind the map still shows
// once the map is closed.
class RewardBubble : public gx::Component {
 public:
  static constexpr float kShowSeconds = 2.5f;

  void onEnable() override;
  void Hide();

  static void defineOperations(gx::Operations<RewardBubble>& ops);
};
