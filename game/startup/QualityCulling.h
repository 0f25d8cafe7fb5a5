#pragma once

#include "engine/core/Component.h"
#include "game/startup/CustomCulling.h"

// Sits on a game camera: when the camera starts it takes the distance set of the quality the
// player chose, so a low-end phone stops drawing street detail much sooner than a high-end one.
class QualityCulling : public gx::Component {
 public:
  // The layers of street furniture, signs and litter.
  static constexpr int kLowestLayer = 14;
  static constexpr int kMediumLayer = 15;
  static constexpr int kHighLayer = 16;

  CustomCulling low;
  CustomCulling medium;
  CustomCulling high;

  void onStart() override;
};
