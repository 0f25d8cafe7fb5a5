#pragma once

#include <algorithm>
#include <glm/vec2.hpp>

namespace gx {

// An axis-aligned rectangle on the ground: `x` is east, `y` holds the world z (north).
// The whole city is laid out on the grid, so nothing in the plan needs a rotated footprint.
struct PlanRect {
  glm::vec2 min{0.f};
  glm::vec2 max{0.f};

  static PlanRect around(glm::vec2 centre, glm::vec2 size) {
    return {centre - size * 0.5f, centre + size * 0.5f};
  }

  glm::vec2 centre() const { return (min + max) * 0.5f; }
  glm::vec2 size() const { return max - min; }
  float area() const { return std::max(0.f, max.x - min.x) * std::max(0.f, max.y - min.y); }

  PlanRect shrunk(float by) const { return {min + glm::vec2(by), max - glm::vec2(by)}; }

  bool contains(glm::vec2 p, float margin = 0.f) const {
    return p.x >= min.x - margin && p.x <= max.x + margin && p.y >= min.y - margin && p.y <= max.y + margin;
  }
  bool contains(const PlanRect& other) const {
    return contains(other.min, 1e-3f) && contains(other.max, 1e-3f);
  }
  // Shared interior, not a shared edge: a building may stand flush against a pavement.
  bool overlaps(const PlanRect& other, float margin = 1e-3f) const {
    return std::min(max.x, other.max.x) - std::max(min.x, other.min.x) > margin &&
           std::min(max.y, other.max.y) - std::max(min.y, other.min.y) > margin;
  }
  // Overlapping or sharing a stretch of edge (a corner alone does not count): what a
  // walker needs to step from one to the other.
  bool touches(const PlanRect& other, float eps = 1e-2f) const {
    const float dx = std::min(max.x, other.max.x) - std::max(min.x, other.min.x);
    const float dz = std::min(max.y, other.max.y) - std::max(min.y, other.min.y);
    return dx >= -eps && dz >= -eps && (dx > eps || dz > eps);
  }
};

}  // namespace gx
