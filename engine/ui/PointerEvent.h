#pragma once

#include <glm/vec2.hpp>

namespace gx {

class Object;

// One touch as the interface reports it to a handler. Positions are screen pixels, origin
// bottom left.
struct PointerEvent {
  int pointerId = 0;
  glm::vec2 position{0.f};
  glm::vec2 delta{0.f};
  glm::vec2 pressPosition{0.f};
  // The element the touch is over now (null when over nothing).
  Object* hit = nullptr;
};

}  // namespace gx
