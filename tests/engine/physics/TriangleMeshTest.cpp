/*
 * Checks that cutting a mesh into triangles with short edges keeps its surface, its facing and its
 * shared vertices. The helper sums area and normals before and after the cut, and the two must
 * agree. Meshes that need no cut, or have an index out of range, come back unchanged.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/physics/TriangleMesh.h"

namespace gx {
namespace {

// Half the length of the cross product is a triangle's area. Normals are added to normalSum
// without clearing it, so callers start it at zero; every index must be valid.
float area(const TriangleMesh& m, glm::vec3& normalSum) {
  float total = 0.f;
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    const glm::vec3 a = m.vertices[m.indices[t]], b = m.vertices[m.indices[t + 1]], c = m.vertices[m.indices[t + 2]];
    const glm::vec3 n = glm::cross(b - a, c - a);
    normalSum += n;
    total += 0.5f * glm::length(n);
  }
  return total;
}

TEST(TriangleMesh, LongTrianglesAreCutToShortEdgesCoveringTheSameFacingSurface) {
  // A road 100 m by 8 m as two triangles, facing up.
  const TriangleMesh road{{{0.f, 0.f, 0.f}, {100.f, 0.f, 0.f}, {100.f, 0.f, 8.f}, {0.f, 0.f, 8.f}}, {0, 2, 1, 0, 3, 2}};
  const TriangleMesh cut = road.withEdgesAtMost(2.5f);
  for (size_t t = 0; t < cut.indices.size(); t += 3)
    for (int e = 0; e < 3; ++e)
      EXPECT_LE(glm::distance(cut.vertices[cut.indices[t + e]], cut.vertices[cut.indices[t + (e + 1) % 3]]), 2.5f + 1e-4f);
  glm::vec3 before{0.f}, after{0.f};
  // Both come to 100 × 8 = 800 square metres.
  EXPECT_NEAR(area(cut, after), area(road, before), 1e-2f);
  EXPECT_GT(glm::dot(glm::normalize(after), glm::normalize(before)), 0.9999f) << "every piece still faces the same way";
  // Shared midpoints: far fewer vertices than three per triangle.
  EXPECT_LT(cut.vertices.size(), cut.indices.size() / 2);
}

TEST(TriangleMesh, ShortOrBrokenMeshesComeBackAsTheyAre) {
  const TriangleMesh small{{{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {0.f, 0.f, 1.f}}, {0, 2, 1}};
  EXPECT_EQ(small.withEdgesAtMost(2.5f).indices, small.indices);
  // Its edges are long enough to be cut, but index 7 has no vertex among the three, so nothing may
  // be touched.
  const TriangleMesh broken{{{0.f, 0.f, 0.f}, {100.f, 0.f, 0.f}, {0.f, 0.f, 100.f}}, {0, 2, 7}};
  EXPECT_EQ(broken.withEdgesAtMost(2.5f).indices, broken.indices);
  EXPECT_EQ(broken.withEdgesAtMost(2.5f).vertices.size(), 3u);
}

}  // namespace
}  // namespace gx
