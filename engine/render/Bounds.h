#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace gx {

// An axis-aligned box; what culling and the shadow fit work with.
struct Bounds {
  glm::vec3 min{0.f};
  glm::vec3 max{0.f};

  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 extents() const { return (max - min) * 0.5f; }
  void encapsulate(glm::vec3 p);
  // The box around this box after `m`; loose for rotations, never too small.
  Bounds transformed(const glm::mat4& m) const;
};

}  // namespace gx
