#pragma once

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

// Makes a shop button beat, to draw the eye, for as long as it is shown.
class shopAniControl : public gx::Component {
 public:
  static constexpr float kSmall = 0.9f;
  static constexpr float kBeat = 0.15f;

  void onStart() override;

 private:
  gx::Sequence Pulse();
};
