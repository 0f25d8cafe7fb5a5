/*
 * Builds triangle meshes on the CPU and keeps their box and revision in step with the arrays. The
 * shape makers start from an empty mesh and push flat quads or profiles swept around y; those two
 * helpers touch only the arrays, so each maker calls changed() once at the end. append() calls it
 * itself, which is why merge() does not.
 */
#include "engine/render/Mesh.h"

#include <atomic>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/core/Math.h"

namespace gx {

namespace {
uint64_t nextId() {
  // Atomic, so meshes made on different threads still get different ids.
  static std::atomic<uint64_t> counter{1};
  return counter++;
}
}  // namespace

Mesh::Mesh() : id_(nextId()) {}
// A copy gets its own id and starts at revision 0, so the two can be told apart once either is
// edited; the box is copied as it stands, not recomputed.
Mesh::Mesh(const Mesh& other)
    : vertices(other.vertices), indices(other.indices), bounds_(other.bounds_), id_(nextId()) {}
// The target keeps its id, as it is still the same mesh to its holders; the new revision marks the
// new content.
Mesh& Mesh::operator=(const Mesh& other) {
  vertices = other.vertices;
  indices = other.indices;
  changed();
  return *this;
}

void Mesh::changed() {
  ++revision_;
  if (vertices.empty()) {
    bounds_ = {};
    return;
  }
  // Starting from a real vertex keeps the box tight; starting from the origin would stretch it
  // there even for a mesh lying wholly elsewhere.
  bounds_ = {vertices[0].position, vertices[0].position};
  for (const auto& v : vertices) bounds_.encapsulate(v.position);
}

// `other` must be a different mesh, since its vertices are read while this one's grow, and `m`
// must be invertible for the normals.
void Mesh::append(const Mesh& other, const glm::mat4& m, glm::vec4 colour) {
  const auto base = static_cast<uint32_t>(vertices.size());
  // The inverse transpose keeps normals perpendicular under uneven scale: with x doubled, a normal
  // along (1, 1, 0) turns to (0.5, 1, 0) before normalising, where `m` itself would give (2, 1,
  // 0).
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
  for (Vertex v : other.vertices) {
    v.position = glm::vec3(m * glm::vec4(v.position, 1.f));
    v.normal = glm::normalize(normalMatrix * v.normal);
    v.colour *= colour;
    vertices.push_back(v);
  }
  // A mirroring matrix turns the triangles inside out unless their order flips with it.
  const bool mirrored = glm::determinant(glm::mat3(m)) < 0.f;
  // Leftover indices that make no whole triangle are dropped.
  for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
    indices.push_back(base + other.indices[i]);
    indices.push_back(base + other.indices[mirrored ? i + 2 : i + 1]);
    indices.push_back(base + other.indices[mirrored ? i + 1 : i + 2]);
  }
  changed();
}

// `u` and `v` are half edges, and their cross product must point outwards: +x with +y faces +z,
// and the corners run counter-clockwise seen from there.
void Mesh::addQuad(glm::vec3 c, glm::vec3 u, glm::vec3 v, glm::vec2 uvScale) {
  const glm::vec3 n = glm::normalize(glm::cross(u, v));
  const auto base = static_cast<uint32_t>(vertices.size());
  const glm::vec3 corners[4] = {c - u - v, c + u - v, c + u + v, c - u + v};
  const glm::vec2 uvs[4] = {{0.f, 0.f}, {uvScale.x, 0.f}, uvScale, {0.f, uvScale.y}};
  for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], n, uvs[i], glm::vec4(1.f)});
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
}

std::shared_ptr<Mesh> Mesh::box(glm::vec3 size) {
  auto mesh = std::make_shared<Mesh>();
  const glm::vec3 h = size * 0.5f;
  const glm::vec3 x(h.x, 0.f, 0.f), y(0.f, h.y, 0.f), z(0.f, 0.f, h.z);
  mesh->addQuad(x, -z, y, {1.f, 1.f});
  mesh->addQuad(-x, z, y, {1.f, 1.f});
  mesh->addQuad(y, -z, -x, {1.f, 1.f});
  mesh->addQuad(-y, -z, x, {1.f, 1.f});
  mesh->addQuad(z, x, y, {1.f, 1.f});
  mesh->addQuad(-z, -x, y, {1.f, 1.f});
  mesh->changed();
  return mesh;
}

std::shared_ptr<Mesh> Mesh::plane(glm::vec2 size, int cells) {
  auto mesh = std::make_shared<Mesh>();
  cells = std::max(cells, 1);
  const glm::vec2 cell = size / static_cast<float>(cells);
  for (int i = 0; i < cells; ++i) {
    for (int j = 0; j < cells; ++j) {
      // Size 80 in 8 cells gives cells of 10, with centres from -35 to 35.
      glm::vec3 c(-size.x * 0.5f + cell.x * (i + 0.5f), 0.f, -size.y * 0.5f + cell.y * (j + 0.5f));
      mesh->addQuad(c, {0.f, 0.f, cell.y * 0.5f}, {cell.x * 0.5f, 0.f, 0.f}, {1.f, 1.f});
    }
  }
  mesh->changed();
  return mesh;
}

// Needs two rows or more and at least one segment, since both are divided by, and a normal for
// each row. Walls must be listed bottom to top: the row order decides which side faces out.
void Mesh::addLathe(const std::vector<glm::vec2>& profile, const std::vector<glm::vec2>& normals, int segments) {
  // Rows of (radius, height) swept around y; each row has its normal as (outward, up).
  const auto base = static_cast<uint32_t>(vertices.size());
  const auto rows = static_cast<uint32_t>(profile.size());
  // The last column lies on the first but has u = 1 instead of 0, so the texture does not run
  // backwards across the seam.
  const auto cols = static_cast<uint32_t>(segments + 1);
  for (uint32_t r = 0; r < rows; ++r) {
    for (uint32_t s = 0; s < cols; ++s) {
      float a = 2.f * math::kPi * static_cast<float>(s) / static_cast<float>(segments);
      glm::vec3 dir(std::sin(a), 0.f, std::cos(a));
      glm::vec3 p = dir * profile[r].x + glm::vec3(0.f, profile[r].y, 0.f);
      glm::vec3 n = glm::normalize(dir * normals[r].x + glm::vec3(0.f, normals[r].y, 0.f));
      glm::vec2 uv(static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(r) / (rows - 1));
      vertices.push_back({p, n, uv, glm::vec4(1.f)});
    }
  }
  // A row on the axis (a pole, a cap's centre) is one point: of the two triangles between it
  // and its neighbour row only one has any area, and the other would cost the rasteriser
  // the same as one that shows.
  auto onAxis = [&](uint32_t r) { return std::abs(profile[r].x) < 1e-6f; };
  for (uint32_t r = 0; r + 1 < rows; ++r) {
    for (uint32_t s = 0; s < cols - 1; ++s) {
      uint32_t a = base + r * cols + s, b = a + 1, c = a + cols, d = c + 1;
      // With row r on the axis a and b coincide; with row r + 1 there, c and d do.
      if (!onAxis(r)) indices.insert(indices.end(), {a, b, d});
      if (!onAxis(r + 1)) indices.insert(indices.end(), {a, d, c});
    }
  }
}

std::shared_ptr<Mesh> Mesh::sphere(float radius, int segments, int rings) {
  // `rings` counts from pole to pole here but per cap in capsule(), so 16 becomes 8.
  return capsule(radius, 2.f * radius, segments, rings / 2);
}

std::shared_ptr<Mesh> Mesh::capsule(float radius, float height, int segments, int rings) {
  auto mesh = std::make_shared<Mesh>();
  rings = std::max(rings, 2);
  const float half = std::max(height * 0.5f - radius, 0.f);
  std::vector<glm::vec2> profile;
  std::vector<glm::vec2> normals;
  for (int i = 0; i <= rings; ++i) {  // bottom cap, pole to equator
    float a = -0.5f * math::kPi + 0.5f * math::kPi * static_cast<float>(i) / static_cast<float>(rings);
    profile.push_back({radius * std::cos(a), -half + radius * std::sin(a)});
    normals.push_back({std::cos(a), std::sin(a)});
  }
  // With no straight part the two equators are one row, so the second is left out; repeating it
  // would add a band of triangles without area.
  for (int i = half > 0.f ? 0 : 1; i <= rings; ++i) {  // top cap, equator to pole
    float a = 0.5f * math::kPi * static_cast<float>(i) / static_cast<float>(rings);
    profile.push_back({radius * std::cos(a), half + radius * std::sin(a)});
    normals.push_back({std::cos(a), std::sin(a)});
  }
  mesh->addLathe(profile, normals, segments);
  mesh->changed();
  return mesh;
}

std::shared_ptr<Mesh> Mesh::cylinder(float radius, float height, int segments) {
  auto mesh = std::make_shared<Mesh>();
  const float h = height * 0.5f;
  mesh->addLathe({{radius, -h}, {radius, h}}, {{1.f, 0.f}, {1.f, 0.f}}, segments);
  // Flat caps: a rim at the edge and a centre point, each with the cap's own normal.
  mesh->addLathe({{radius, h}, {0.f, h}}, {{0.f, 1.f}, {0.f, 1.f}}, segments);
  // The bottom cap goes from centre to rim, the reverse of the top one, so that it faces down.
  mesh->addLathe({{0.f, -h}, {radius, -h}}, {{0.f, -1.f}, {0.f, -1.f}}, segments);
  mesh->changed();
  return mesh;
}

std::shared_ptr<Mesh> Mesh::merge(const std::vector<std::pair<const Mesh*, glm::mat4>>& parts) {
  auto mesh = std::make_shared<Mesh>();
  for (const auto& [part, m] : parts) {
    if (part) mesh->append(*part, m);
  }
  return mesh;
}

}  // namespace gx
