#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Slot.h"

namespace gx {
class Object;
}

// What the cars ask of the game scene they drive in: a fence a car crashed through taken down
// (and put back later), and the car kinds the garages park, by kind number. The director is
// it and plugs itself in, so the cars never reach up to it.
class CarScene {
 public:
  static inline gx::Slot<CarScene> Instance;

  virtual void BreakFence(gx::Object& piece) = 0;
  virtual const std::vector<gx::Ref<gx::Object>>& GarageCars() const = 0;

 protected:
  ~CarScene() = default;
};
