#pragma once

#include <glm/vec3.hpp>

namespace gx {

// One live particle, in world or effect space as its effect simulates.
struct Particle {
  glm::vec3 position{0.f};
  glm::vec3 velocity{0.f};
  float age = 0.f;
  float lifetime = 1.f;
  float size = 0.1f;
  float rotation = 0.f;  // degrees, fixed at birth so sprites do not all line up
};

}  // namespace gx
