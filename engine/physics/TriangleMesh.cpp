/*
 * Cuts the triangles of a mesh until no edge is longer than a limit. withEdgesAtMost checks the
 * mesh and the limit, then feeds the triangles one by one to a Splitter. That recurses on halves,
 * adding midpoints to its copy of the vertices and finished triangles to a new index list. take
 * moves the result out, so it comes last.
 */
#include "engine/physics/TriangleMesh.h"

#include <unordered_map>
#include <utility>

#include <glm/geometric.hpp>

namespace gx {
namespace {

class Splitter {
 public:
  Splitter(const TriangleMesh& source, float maxEdge) : maxEdgeSquared_(maxEdge * maxEdge) {
    out_.vertices = source.vertices;
  }

  void split(uint32_t a, uint32_t b, uint32_t c) {
    const float ab = length2(a, b), bc = length2(b, c), ca = length2(c, a);
    if (ab <= maxEdgeSquared_ && bc <= maxEdgeSquared_ && ca <= maxEdgeSquared_) {
      out_.indices.insert(out_.indices.end(), {a, b, c});
      return;
    }
    // Halving the longest edge keeps the pieces from growing thin.
    if (ab >= bc && ab >= ca) {
      // Both halves keep the winding of a, b, c, here and in the other two cases.
      const uint32_t m = midpoint(a, b);
      split(a, m, c);
      split(m, b, c);
    } else if (bc >= ca) {
      const uint32_t m = midpoint(b, c);
      split(a, b, m);
      split(a, m, c);
    } else {
      const uint32_t m = midpoint(c, a);
      split(a, b, m);
      split(m, b, c);
    }
  }

  TriangleMesh take() { return std::move(out_); }

 private:
  float length2(uint32_t a, uint32_t b) const {
    const glm::vec3 d = out_.vertices[a] - out_.vertices[b];
    return glm::dot(d, d);
  }
  // Neighbours splitting a shared edge share its midpoint, so no cracks open between them.
  uint32_t midpoint(uint32_t a, uint32_t b) {
    // The smaller index fills the high half, so edges 3-7 and 7-3 give one key.
    const uint64_t key = a < b ? (uint64_t{a} << 32) | b : (uint64_t{b} << 32) | a;
    auto [it, added] = midpoints_.try_emplace(key, static_cast<uint32_t>(out_.vertices.size()));
    if (added) out_.vertices.push_back(0.5f * (out_.vertices[a] + out_.vertices[b]));
    return it->second;
  }

  float maxEdgeSquared_;
  TriangleMesh out_;
  std::unordered_map<uint64_t, uint32_t> midpoints_;
};

}  // namespace

TriangleMesh TriangleMesh::withEdgesAtMost(float maxEdge) const {
  // Only edges of no length could meet a zero limit, and squaring would hide a negative one.
  if (indices.size() % 3 != 0 || maxEdge <= 0.f) return *this;
  for (uint32_t i : indices)
    if (i >= vertices.size()) return *this;
  Splitter splitter(*this, maxEdge);
  for (size_t t = 0; t + 2 < indices.size(); t += 3) splitter.split(indices[t], indices[t + 1], indices[t + 2]);
  return splitter.take();
}

}  // namespace gx
