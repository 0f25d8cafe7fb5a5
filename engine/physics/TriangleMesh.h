#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace gx {

// Triangles of a static mesh collider; shared between copies of one template so that a
// hundred copies of a building keep one vertex list.
struct TriangleMesh {
  std::vector<glm::vec3> vertices;
  std::vector<uint32_t> indices;  // three per triangle

  // The same surface with every edge at most `maxEdge` long, split at edge midpoints. A
  // mesh with broken indices comes back as it is, for the collider to report.
  TriangleMesh withEdgesAtMost(float maxEdge) const;
};

}  // namespace gx
