#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace gx {

// Something the interface draws in its element's rectangle. Only graphics are hit by
// touches, so an invisible touch area is a graphic with a transparent colour.
class Graphic : public Component {
 public:
  glm::vec4 color{1.f};
  bool raycastTarget = true;
};

}  // namespace gx
