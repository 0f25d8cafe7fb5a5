#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"

namespace gx {
class Object;
}

// A decorative object that turns for ever about its own axis.
struct Spinner {
  gx::Ref<gx::Object> obj;
  glm::vec3 axis{0.f, 1.f, 0.f};
  float speed = 0.f;
};
