#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/nav/NavArea.h"

namespace gx {

// The static ground the nav mesh is baked from: triangles, each with its area, and boxes
// the scene wants kept clear (a kiosk, a fenced yard) whatever lies under them.
struct NavGeometry {
  struct Blocker {
    glm::vec3 min, max;
  };

  std::vector<glm::vec3> vertices;
  std::vector<uint32_t> indices;  // three per triangle
  std::vector<NavArea> areas;     // one per triangle
  std::vector<Blocker> blockers;

  void addTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, NavArea area);
  // A flat rectangle at height y, facing up.
  void addQuad(float minX, float minZ, float maxX, float maxZ, float y, NavArea area);
  void addBlocker(glm::vec3 min, glm::vec3 max) { blockers.push_back({min, max}); }

  size_t triangleCount() const { return areas.size(); }
  // Empty when the geometry can be baked, else why not.
  std::string problem() const;
};

}  // namespace gx
