#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gx {
class Object;
}

// The scene's car templates as the scene builder made them, for the director to take up:
// the garage list by id and the seven cars the phone delivers.
class CarCatalog : public gx::Component {
 public:
  std::vector<gx::Ref<gx::Object>> garageCars;
  gx::Ref<gx::Object> O_driftCar, O_Lambo, O_Rampy, O_Buggati, O_MuscleCar, O_Delorean, O_Formula;
  // The stand-in a self-culling car copies for itself.
  gx::Ref<gx::Object> cullerCube;
};
