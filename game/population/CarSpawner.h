#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gx {
class Object;
}

// A place in the street where a car may stand when the city starts, or set off towards a
// point. It is used once and then removed, whether or not a car came.
class CarSpawner : public gx::Component {
 public:
  std::vector<gx::Ref<gx::Object>> cars;
  int32_t spawnChance = 70;
  gx::Ref<gx::Object> aiTarget;

  void onStart() override;
};
