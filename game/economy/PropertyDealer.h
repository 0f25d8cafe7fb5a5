#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gx {
class Object;
}

// A property's sign: looking at it offers the property for sale; once owned the sign goes
// and the lock that bars the door is lifted.
class PropertyDealer : public gx::Component {
 public:
  int32_t price = 2000;
  gx::Ref<gx::Object> lockObject;
  glm::vec3 particlePos{0.f};
  bool bought = false;

  void onStart() override;
  void UnlockProperty();

 private:
  void lift();
};
