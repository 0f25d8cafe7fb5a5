#pragma once

#include "engine/core/Component.h"

// Keeps a five-minute timer running for as long as the scene lasts; the host decides
// whether anything shows on it.
class TimerADCon : public gx::Component {
 public:
  static constexpr float kPeriod = 300.f;

  void onStart() override;
  void Again();

  static void defineOperations(gx::Operations<TimerADCon>& ops);
};
