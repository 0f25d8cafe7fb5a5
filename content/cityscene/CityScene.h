#pragma once

#include <memory>

#include "content/city/CityPlan.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gx {

// The running city: the plan it was built from, for the code that populates it (people,
// traffic, pickups read their places here or from the markers), and what the state dump
// reports about it.
class CityScene : public Component {
 public:
  static inline Ref<CityScene> Instance;

  std::shared_ptr<const CityPlan> plan;
  bool deerMode = false;
  int buildings = 0;
  int landmarks = 0;
  bool navReady = false;

  void onCreate() override { Instance = *this; }
};

}  // namespace gx
