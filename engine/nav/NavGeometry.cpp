/*
 * Collects ground triangles into flat parallel arrays and checks them before a bake. Both add
 * functions append fresh vertices instead of sharing corners, so the indices of a call start at
 * the vertex count it found. The arrays are public and can be filled directly, which is why
 * problem() tests index count, index range, finite corners and area values itself.
 */
#include "engine/nav/NavGeometry.h"

#include <cmath>
#include <fmt/format.h>

namespace gx {

void NavGeometry::addTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, NavArea area) {
  auto base = static_cast<uint32_t>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c});
  indices.insert(indices.end(), {base, base + 1, base + 2});
  areas.push_back(area);
}

void NavGeometry::addQuad(float minX, float minZ, float maxX, float maxZ, float y, NavArea area) {
  // With 4 vertices already stored, the two triangles are 4, 5, 6 and 4, 6, 7, sharing the
  // diagonal from the min corner to the max corner.
  auto base = static_cast<uint32_t>(vertices.size());
  vertices.insert(vertices.end(), {{minX, y, minZ}, {minX, y, maxZ}, {maxX, y, maxZ}, {maxX, y, minZ}});
  // Wound so that the normal points up, as Recast's slope test expects.
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  areas.insert(areas.end(), {area, area});
}

std::string NavGeometry::problem() const {
  if (areas.empty()) return "no triangles";
  if (indices.size() != areas.size() * 3) {
    return fmt::format("{} indices for {} triangles", indices.size(), areas.size());
  }
  for (size_t i = 0; i < indices.size(); ++i) {
    if (indices[i] >= vertices.size()) {
      return fmt::format("index {} is {} but there are {} vertices", i, indices[i], vertices.size());
    }
  }
  for (size_t i = 0; i < vertices.size(); ++i) {
    const glm::vec3& v = vertices[i];
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
      return fmt::format("vertex {} is not a finite point", i);
    }
  }
  for (size_t i = 0; i < areas.size(); ++i) {
    if (static_cast<int>(areas[i]) >= kNavAreaCount) {
      return fmt::format("triangle {} has unknown area {}", i, static_cast<int>(areas[i]));
    }
  }
  return {};
}

}  // namespace gx
