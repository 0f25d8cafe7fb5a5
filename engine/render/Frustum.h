#pragma once

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Bounds.h"

namespace gx {

// The six planes of a view-projection (GL clip space), normals pointing inwards.
class Frustum {
 public:
  explicit Frustum(const glm::mat4& viewProjection);
  // Conservative: a box that straddles a corner outside the frustum may still pass.
  bool intersects(const Bounds& box) const;
  // Wholly inside every plane.
  bool contains(const Bounds& box) const;

 private:
  std::array<glm::vec4, 6> planes_;
  // Each plane's normal with its signs dropped: how far a box's half-size reaches along it.
  std::array<glm::vec3, 6> reach_;
};

}  // namespace gx
