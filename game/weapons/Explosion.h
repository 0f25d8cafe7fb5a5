#pragma once

#include <glm/vec3.hpp>

namespace gx {
class Runtime;
}

// A blast at a point: the fire and its sound, and a push outwards on every loose body in
// reach. The director's grenade force sets how hard; rockets hit harder by their factor.
class Explosion {
 public:
  static void make(gx::Runtime& runtime, glm::vec3 position, float radius, float factor);
};
