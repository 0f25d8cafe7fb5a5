#pragma once

#include <cstdint>

// The tutorial's chain of steps as the world's targets see it: which step is current, and
// finishing it. The HUD's mission bubble is one.
class MissionSteps {
 public:
  virtual int32_t CurrentStep() const = 0;
  virtual void MissionFinish() = 0;

 protected:
  ~MissionSteps() = default;
};
