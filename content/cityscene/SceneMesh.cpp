/*
 * Builds one mesh out of flat-coloured faces. Rectangles and boxes are broken down into quads, and
 * each quad or triangle appends its own vertices and indices to the mesh being collected. finish()
 * then hands that mesh over.
 */
#include "content/cityscene/SceneMesh.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace gx {

void SceneMesh::flat(const PlanRect& r, float y, glm::vec4 colour) {
  const glm::vec2 c = r.centre(), h = r.size() * 0.5f;
  // The order matters: z cross x points up, and swapping the two sides would turn the face down.
  quad({c.x, y, c.y}, {0.f, 0.f, h.y}, {h.x, 0.f, 0.f}, colour);
}

void SceneMesh::quad(glm::vec3 centre, glm::vec3 u, glm::vec3 v, glm::vec4 colour) {
  // The sides must be neither zero nor parallel, or there is no normal to work out.
  const glm::vec3 n = glm::normalize(glm::cross(u, v));
  const auto base = static_cast<uint32_t>(mesh_.vertices.size());
  const glm::vec3 corners[4] = {centre - u - v, centre + u - v, centre + u + v, centre - u + v};
  for (const glm::vec3& p : corners) mesh_.vertices.push_back({p, n, glm::vec2(0.f), colour});
  // Two triangles share the diagonal from corner 0 to 2. The second quad has base 4 and adds 4, 5,
  // 6, 4, 6, 7.
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh_.indices.push_back(base + i);
}

void SceneMesh::box(glm::vec3 centre, glm::vec3 size, glm::vec4 colour, float yaw, bool withBottom) {
  const float s = std::sin(glm::radians(yaw)), c = std::cos(glm::radians(yaw));
  // At yaw 90 right becomes -z and forward +x, so size.x then runs along the world's z.
  const glm::vec3 right{c, 0.f, -s}, forward{s, 0.f, c}, up{0.f, 1.f, 0.f};
  const glm::vec3 x = right * size.x * 0.5f, y = up * size.y * 0.5f, z = forward * size.z * 0.5f;
  quad(centre + x, -z, y, colour);
  quad(centre - x, z, y, colour);
  quad(centre + z, x, y, colour);
  quad(centre - z, -x, y, colour);
  quad(centre + y, z, x, colour);
  if (withBottom) quad(centre - y, x, z, colour);
}

void SceneMesh::box(const glm::mat4& m, glm::vec4 colour) {
  // The first three columns are the box's turned and scaled edges, so half of each is a half side;
  // the fourth is its centre.
  const glm::vec3 centre(m[3]), x(m[0] * 0.5f), y(m[1] * 0.5f), z(m[2] * 0.5f);
  quad(centre + x, -z, y, colour);
  quad(centre - x, z, y, colour);
  quad(centre + z, x, y, colour);
  quad(centre - z, -x, y, colour);
  quad(centre + y, z, x, colour);
  quad(centre - y, x, z, colour);
}

void SceneMesh::triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 colour) {
  const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
  const auto base = static_cast<uint32_t>(mesh_.vertices.size());
  for (const glm::vec3& p : {a, b, c}) mesh_.vertices.push_back({p, n, glm::vec2(0.f), colour});
  for (uint32_t i : {0u, 1u, 2u}) mesh_.indices.push_back(base + i);
}

std::shared_ptr<Mesh> SceneMesh::finish() {
  auto out = std::make_shared<Mesh>();
  // Swapping leaves the collector empty, so it can start another mesh.
  out->vertices.swap(mesh_.vertices);
  out->indices.swap(mesh_.indices);
  out->changed();
  return out;
}

}  // namespace gx
