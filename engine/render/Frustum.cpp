#include "engine/render/Frustum.h"

#include <glm/geometric.hpp>

namespace gx {

Frustum::Frustum(const glm::mat4& m) {
  auto row = [&m](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  const glm::vec4 w = row(3);
  planes_ = {w + row(0), w - row(0), w + row(1), w - row(1), w + row(2), w - row(2)};
  for (auto& p : planes_) p /= glm::length(glm::vec3(p));
}

bool Frustum::intersects(const Bounds& box) const {
  const glm::vec3 c = box.center();
  const glm::vec3 e = box.extents();
  for (const auto& p : planes_) {
    glm::vec3 n(p);
    float reach = glm::dot(e, glm::abs(n));
    if (glm::dot(n, c) + p.w + reach < 0.f) return false;
  }
  return true;
}

bool Frustum::contains(const Bounds& box) const {
  const glm::vec3 c = box.center();
  const glm::vec3 e = box.extents();
  for (const auto& p : planes_) {
    glm::vec3 n(p);
    if (glm::dot(n, c) + p.w - glm::dot(e, glm::abs(n)) < 0.f) return false;
  }
  return true;
}

}  // namespace gx
