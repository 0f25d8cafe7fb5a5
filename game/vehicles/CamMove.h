#pragma once

#include "engine/core/Component.h"

// A fly-through mover: the "Horizontal" axis turns whatever it sits on, "Vertical" moves it
// along its own forward. Both go by the physics step length although it runs every frame, so
// it goes faster at higher frame rates (72°/s and 6 m/s at 60 frames and a 0.02 s step).
class CamMove : public gx::Component {
 public:
  static constexpr float kTurnRate = 60.f;  // degrees per step length at full deflection
  static constexpr float kSpeed = 5.f;      // metres per step length

  void onFrame() override;
};
