/*
 * Takes the six clip planes out of a view-projection matrix and tests boxes against them by centre
 * and half-size, without visiting the corners.
 */
#include "engine/render/Frustum.h"

#include <glm/geometric.hpp>

namespace gx {

Frustum::Frustum(const glm::mat4& m) {
  auto row = [&m](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  const glm::vec4 w = row(3);
  // A point is inside when -w <= x <= w, so w + x >= 0 is the left plane and w - x >= 0 the right;
  // y and z follow alike.
  planes_ = {w + row(0), w - row(0), w + row(1), w - row(1), w + row(2), w - row(2)};
  for (size_t i = 0; i < planes_.size(); ++i) {
    planes_[i] /= glm::length(glm::vec3(planes_[i]));
    reach_[i] = glm::abs(glm::vec3(planes_[i]));
  }
}

bool Frustum::intersects(const Bounds& box) const {
  const glm::vec3 c = box.center();
  const glm::vec3 e = box.extents();
  for (size_t i = 0; i < planes_.size(); ++i) {
    const glm::vec4& p = planes_[i];
    // Even the corner furthest inwards is behind this plane.
    if (glm::dot(glm::vec3(p), c) + p.w + glm::dot(e, reach_[i]) < 0.f) return false;
  }
  return true;
}

bool Frustum::contains(const Bounds& box) const {
  const glm::vec3 c = box.center();
  const glm::vec3 e = box.extents();
  for (size_t i = 0; i < planes_.size(); ++i) {
    const glm::vec4& p = planes_[i];
    // Here the corner furthest outwards decides.
    if (glm::dot(glm::vec3(p), c) + p.w - glm::dot(e, reach_[i]) < 0.f) return false;
  }
  return true;
}

}  // namespace gx
