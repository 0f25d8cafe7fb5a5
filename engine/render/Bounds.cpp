#include "engine/render/Bounds.h"

#include <glm/common.hpp>

namespace gx {

void Bounds::encapsulate(glm::vec3 p) {
  min = glm::min(min, p);
  max = glm::max(max, p);
}

Bounds Bounds::transformed(const glm::mat4& m) const {
  // Centre and extents (Arvo): three columns instead of eight corners.
  glm::vec3 c = glm::vec3(m * glm::vec4(center(), 1.f));
  glm::vec3 e = extents();
  glm::vec3 r = glm::abs(glm::vec3(m[0])) * e.x + glm::abs(glm::vec3(m[1])) * e.y + glm::abs(glm::vec3(m[2])) * e.z;
  return {c - r, c + r};
}

}  // namespace gx
