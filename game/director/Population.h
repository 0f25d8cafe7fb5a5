#pragma once

#include "engine/core/Slot.h"

namespace gx {
class Object;
}  // namespace gx

// The people's manager as the director calls on it: two officers sent in for each step up the
// wanted level, and the cheats that resize the crowd. The manager is it and plugs itself in,
// so the director never reaches up to the people.
class Population {
 public:
  static inline gx::Slot<Population> Instance;

  virtual void SpawnPoPos(int count) = 0;
  // The first of the crowd still about, or null when nobody is.
  virtual gx::Object* FirstLivePerson() const = 0;
  virtual void ScalePeople(float scale) = 0;

 protected:
  ~Population() = default;
};
