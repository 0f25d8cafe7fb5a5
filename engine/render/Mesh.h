#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/render/Bounds.h"

namespace gx {

struct Vertex {
  glm::vec3 position{0.f};
  glm::vec3 normal{0.f, 1.f, 0.f};
  glm::vec2 uv{0.f};
  glm::vec4 colour{1.f};
};

// Triangles in the game's axes, counter-clockwise around the outward normal. Meshes are
// shared between renderers; after editing the arrays, call changed() so the GPU copy and
// the bounds follow.
class Mesh {
 public:
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;

  Mesh();
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);

  void changed();
  const Bounds& bounds() const { return bounds_; }
  uint64_t id() const { return id_; }
  unsigned revision() const { return revision_; }

  // Appends `other` moved by `m`, so many small static pieces become one draw.
  void append(const Mesh& other, const glm::mat4& m, glm::vec4 colour = glm::vec4(1.f));

  static std::shared_ptr<Mesh> box(glm::vec3 size = glm::vec3(1.f));
  static std::shared_ptr<Mesh> plane(glm::vec2 size, int cells = 1);
  static std::shared_ptr<Mesh> sphere(float radius = 0.5f, int segments = 24, int rings = 16);
  static std::shared_ptr<Mesh> cylinder(float radius = 0.5f, float height = 2.f, int segments = 20);
  // Along y, `height` tip to tip like a standing person.
  static std::shared_ptr<Mesh> capsule(float radius = 0.5f, float height = 2.f, int segments = 20, int rings = 8);
  static std::shared_ptr<Mesh> merge(const std::vector<std::pair<const Mesh*, glm::mat4>>& parts);

 private:
  void addQuad(glm::vec3 centre, glm::vec3 u, glm::vec3 v, glm::vec2 uvScale);
  void addLathe(const std::vector<glm::vec2>& profile, const std::vector<glm::vec2>& normals, int segments);

  Bounds bounds_;
  uint64_t id_;
  unsigned revision_ = 0;
};

}  // namespace gx
