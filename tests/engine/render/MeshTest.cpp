#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <string>

#include "engine/render/Mesh.h"

namespace {

// Back faces are culled, so a triangle wound the wrong way is a hole in the world. For shapes
// that are convex around their origin, every triangle must turn counter-clockwise around the
// outward direction, and the vertex normals must agree with it.
void expectOutward(const gx::Mesh& mesh, glm::vec3 inside) {
  ASSERT_FALSE(mesh.indices.empty());
  ASSERT_EQ(mesh.indices.size() % 3, 0u);
  int wrongWinding = 0, wrongNormals = 0, withoutArea = 0;
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    const gx::Vertex& a = mesh.vertices.at(mesh.indices[i]);
    const gx::Vertex& b = mesh.vertices.at(mesh.indices[i + 1]);
    const gx::Vertex& c = mesh.vertices.at(mesh.indices[i + 2]);
    const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    // A triangle with no area shows nothing and still costs the rasteriser its set-up.
    if (glm::length(face) < 1e-7f) {
      ++withoutArea;
      continue;
    }
    const glm::vec3 out = (a.position + b.position + c.position) / 3.f - inside;
    if (glm::dot(face, out) <= 0.f) ++wrongWinding;
    for (const gx::Vertex* v : {&a, &b, &c}) {
      if (std::abs(glm::length(v->normal) - 1.f) > 1e-3f || glm::dot(v->normal, face) <= 0.f) ++wrongNormals;
    }
  }
  EXPECT_EQ(wrongWinding, 0);
  EXPECT_EQ(wrongNormals, 0);
  EXPECT_EQ(withoutArea, 0);
}

}  // namespace

TEST(Mesh, ShapesFaceOutwardAndFitTheirBounds) {
  struct Case {
    const char* name;
    std::shared_ptr<gx::Mesh> mesh;
    glm::vec3 half;  // expected half size of the bounds
  };
  const Case cases[] = {
      {"box", gx::Mesh::box({2.f, 4.f, 6.f}), {1.f, 2.f, 3.f}},
      {"sphere", gx::Mesh::sphere(0.5f), {0.5f, 0.5f, 0.5f}},
      {"capsule", gx::Mesh::capsule(0.4f, 2.f), {0.4f, 1.f, 0.4f}},
      {"cylinder", gx::Mesh::cylinder(1.f, 3.f), {1.f, 1.5f, 1.f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectOutward(*c.mesh, glm::vec3(0.f));
    EXPECT_NEAR(c.mesh->bounds().max.x, c.half.x, 1e-4f);
    EXPECT_NEAR(c.mesh->bounds().max.y, c.half.y, 1e-4f);
    EXPECT_NEAR(c.mesh->bounds().max.z, c.half.z, 1e-4f);
    EXPECT_NEAR(c.mesh->bounds().min.y, -c.half.y, 1e-4f);
  }
  auto plane = gx::Mesh::plane({4.f, 4.f}, 2);
  expectOutward(*plane, glm::vec3(0.f, -1.f, 0.f));
}

TEST(Mesh, MergingKeepsPiecesOutwardEvenWhenMirrored) {
  auto box = gx::Mesh::box();
  const glm::mat4 left = glm::translate(glm::mat4(1.f), {-3.f, 0.f, 0.f});
  // A mirrored copy (negative scale) turns triangles inside out unless merging flips them back.
  const glm::mat4 right = glm::scale(glm::translate(glm::mat4(1.f), {3.f, 0.f, 0.f}), {-1.f, 2.f, 1.f});
  auto merged = gx::Mesh::merge({{box.get(), left}, {box.get(), right}});
  ASSERT_EQ(merged->vertices.size(), 2 * box->vertices.size());
  EXPECT_FLOAT_EQ(merged->bounds().min.x, -3.5f);
  EXPECT_FLOAT_EQ(merged->bounds().max.x, 3.5f);
  EXPECT_FLOAT_EQ(merged->bounds().max.y, 1.f);

  gx::Mesh leftPart, rightPart;
  leftPart.append(*box, left);
  rightPart.append(*box, right);
  expectOutward(leftPart, {-3.f, 0.f, 0.f});
  expectOutward(rightPart, {3.f, 0.f, 0.f});
}
