#pragma once

#include "engine/core/Slot.h"

// How far out people and cars are kept around the player: drawn in close while he is inside
// a building (where little of the street can be seen), put back when he steps out. The
// people's manager is it and plugs itself in, so the player never reaches up to it.
class Crowding {
 public:
  static inline gx::Slot<Crowding> Instance;

  virtual void MinimizeDist() = 0;
  virtual void ResetDist() = 0;

 protected:
  ~Crowding() = default;
};
