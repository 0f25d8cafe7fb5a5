/*
 * Builds one mesh out of simple coloured solids. Each shape call takes geometry centred on the
 * origin, places it with a matrix and appends it to mesh_ in the given colour, then returns the
 * kit so that calls can be chained; build() hands out the result. Boxes and balls stretch a kept
 * unit mesh to size, while prisms, tapers and cards are worked out on each call.
 */
#include "content/cast/MeshKit.h"

#include <cmath>
#include <map>
#include <utility>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Math.h"

namespace gx {

namespace {

// Applies right to left: scale, turn, move. Scaling first keeps sizes along the shape's own axes,
// and moving last keeps the turn about its centre.
glm::mat4 placed(glm::vec3 centre, glm::vec3 degrees, glm::vec3 scale) {
  return glm::translate(glm::mat4(1.f), centre) * glm::mat4_cast(math::euler(degrees)) *
         glm::scale(glm::mat4(1.f), scale);
}

// Separate vertices per face, so lighting shows each facet: the low-poly look.
Mesh facetedPrism(float bottomRadius, float topRadius, float height, int segments) {
  Mesh m;
  const float h = height * 0.5f;
  auto ring = [&](float r, float y, int i) {
    const float a = 2.f * math::kPi * static_cast<float>(i) / static_cast<float>(segments);
    // Starts at +z and goes towards +x, the direction the windings below rely on to face outward.
    return glm::vec3(std::sin(a) * r, y, std::cos(a) * r);
  };
  auto push = [&](glm::vec3 p, glm::vec3 n) {
    m.vertices.push_back({p, n, glm::vec2(0.f), glm::vec4(1.f)});
    return static_cast<uint32_t>(m.vertices.size() - 1);
  };
  for (int i = 0; i < segments; ++i) {
    const glm::vec3 b0 = ring(bottomRadius, -h, i), b1 = ring(bottomRadius, -h, i + 1);
    const glm::vec3 t0 = ring(topRadius, h, i), t1 = ring(topRadius, h, i + 1);
    // A cone's tip or base ring is a point: take the edge that still has length.
    const glm::vec3 along = glm::length(b1 - b0) > glm::length(t1 - t0) ? b1 - b0 : t1 - t0;
    // Edge along the ring crossed with the upward edge: near +z that is x cross y, so the normal
    // points out. One radius must be above zero to give the edge a direction.
    const glm::vec3 n = glm::normalize(glm::cross(along, t0 - b0));
    const uint32_t a = push(b0, n), b = push(b1, n), c = push(t1, n), d = push(t0, n);
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
    // The caps are fans with their own vertices, as their normals differ from the side's. A
    // segment adds 10 vertices in all, so 5 segments make 50.
    const uint32_t top = push(glm::vec3(0.f, h, 0.f), {0.f, 1.f, 0.f});
    const uint32_t ta = push(t0, {0.f, 1.f, 0.f}), tb = push(t1, {0.f, 1.f, 0.f});
    m.indices.insert(m.indices.end(), {top, ta, tb});
    const uint32_t bottom = push(glm::vec3(0.f, -h, 0.f), {0.f, -1.f, 0.f});
    const uint32_t ba = push(b0, {0.f, -1.f, 0.f}), bb = push(b1, {0.f, -1.f, 0.f});
    m.indices.insert(m.indices.end(), {bottom, bb, ba});
  }
  return m;
}

}  // namespace

MeshKit& MeshKit::box(glm::vec3 centre, glm::vec3 size, glm::vec4 colour, glm::vec3 degrees) {
  static const std::shared_ptr<Mesh> unit = Mesh::box();
  mesh_.append(*unit, placed(centre, degrees, size), colour);
  return *this;
}

MeshKit& MeshKit::prism(glm::vec3 centre, float radius, float height, glm::vec4 colour, int segments, glm::vec3 degrees,
                        float topRadius) {
  // A negative topRadius means straight sides; zero gives a cone.
  const Mesh p = facetedPrism(radius, topRadius < 0.f ? radius : topRadius, height, segments);
  mesh_.append(p, placed(centre, degrees, glm::vec3(1.f)), colour);
  return *this;
}

MeshKit& MeshKit::taper(glm::vec3 centre, glm::vec3 size, glm::vec2 topScale, glm::vec4 colour, float topShift,
                        glm::vec3 degrees) {
  const glm::vec3 h = size * 0.5f;
  // topScale.y works on depth, not height. Size (2, 1, 4) with topScale (0.5, 0.25) gives a top of
  // 1 by 1. Both parts must be above zero, as the top face needs an area for its normal.
  const glm::vec2 t(h.x * topScale.x, h.z * topScale.y);
  // Bottom corners 0-3 and top corners 4-7, counter-clockwise seen from above.
  const glm::vec3 c[8] = {{-h.x, -h.y, -h.z},
                          {h.x, -h.y, -h.z},
                          {h.x, -h.y, h.z},
                          {-h.x, -h.y, h.z},
                          {-t.x, h.y, -t.y + topShift},
                          {t.x, h.y, -t.y + topShift},
                          {t.x, h.y, t.y + topShift},
                          {-t.x, h.y, t.y + topShift}};
  const int faces[6][4] = {{3, 2, 6, 7}, {1, 0, 4, 5}, {2, 1, 5, 6}, {0, 3, 7, 4}, {7, 6, 5, 4}, {0, 1, 2, 3}};
  Mesh m;
  for (const auto& f : faces) {
    const glm::vec3 n = glm::normalize(glm::cross(c[f[1]] - c[f[0]], c[f[3]] - c[f[0]]));
    const auto base = static_cast<uint32_t>(m.vertices.size());
    for (int i : f) m.vertices.push_back({c[i], n, glm::vec2(0.f), glm::vec4(1.f)});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  mesh_.append(m, placed(centre, degrees, glm::vec3(1.f)), colour);
  return *this;
}

MeshKit& MeshKit::ball(glm::vec3 centre, glm::vec3 radii, glm::vec4 colour, int segments, int rings) {
  static std::map<std::pair<int, int>, std::shared_ptr<Mesh>> units;
  auto& unit = units[{segments, rings}];
  // One unit sphere is kept per pair of segments and rings; other radii come from scaling and need
  // no new entry.
  if (!unit) unit = Mesh::sphere(1.f, segments, rings);
  mesh_.append(*unit, placed(centre, glm::vec3(0.f), radii), colour);
  return *this;
}

MeshKit& MeshKit::card(glm::vec3 centre, glm::vec2 size, glm::vec4 colour) {
  const glm::vec3 h(size * 0.5f, 0.f);
  const glm::vec3 c[4] = {{-h.x, -h.y, 0.f}, {h.x, -h.y, 0.f}, {h.x, h.y, 0.f}, {-h.x, h.y, 0.f}};
  Mesh m;
  // Two faces with opposite normals and windings, so the card has a front on either side.
  for (const float side : {1.f, -1.f}) {
    const auto base = static_cast<uint32_t>(m.vertices.size());
    for (const glm::vec3& p : c) m.vertices.push_back({p, {0.f, 0.f, side}, glm::vec2(0.f), glm::vec4(1.f)});
    if (side > 0.f) {
      m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    } else {
      m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
  }
  mesh_.append(m, placed(centre, glm::vec3(0.f), glm::vec3(1.f)), colour);
  return *this;
}

std::shared_ptr<Mesh> MeshKit::build() {
  // Copies the mesh, so the kit can go on growing without touching meshes already handed out.
  auto out = std::make_shared<Mesh>(mesh_);
  out->changed();
  return out;
}

}  // namespace gx
