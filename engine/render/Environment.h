#pragma once

#include <glm/vec3.hpp>

namespace gx {

// The air around the scene: the sky behind everything and the linear fog that fades the
// far city into the horizon colour.
struct Environment {
  glm::vec3 skyTop{0.24f, 0.45f, 0.78f};
  glm::vec3 skyHorizon{0.70f, 0.80f, 0.90f};
  glm::vec3 skyGround{0.50f, 0.53f, 0.56f};
  bool fog = true;
  glm::vec3 fogColour{0.70f, 0.80f, 0.90f};
  float fogStart = 120.f;
  float fogEnd = 600.f;
};

}  // namespace gx
