#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace gx {

// One camera-facing square of a particle effect, alive for one frame.
struct Billboard {
  glm::vec3 position{0.f};
  float size = 1.f;  // side, metres
  glm::vec4 colour{1.f};
  float rotation = 0.f;  // degrees about the view direction
};

}  // namespace gx
