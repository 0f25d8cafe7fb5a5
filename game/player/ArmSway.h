#pragma once

#include "engine/core/Component.h"

// The human's first-person arms, and the weapon in them, sway with the body: a bob at each
// step while walking and a dip and rise over a jump. The arms' animator holds the body's
// state; this moves the rig by it. A player who turned weapon sway off holds them still.
class ArmSway : public gx::Component {
 public:
  static constexpr float kStepBob = 0.012f;
  static constexpr float kStepSway = 0.008f;
  static constexpr float kJumpDip = 0.05f;

  bool on = true;

  void onStart() override;
  void onAfterFrame() override;
};
