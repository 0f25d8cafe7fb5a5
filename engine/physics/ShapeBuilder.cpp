/*
 * Turns a collider's description into a Bullet shape at the object's scale. Boxes, spheres and
 * capsules take the size of the scale and have bad sizes replaced, so they come out as some shape.
 * A mesh is checked instead and gives null when it is absent or malformed; otherwise the
 * ColliderState must outlive the shape, which reads its triangles from there.
 */
#include "engine/physics/ShapeBuilder.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <btBulletCollisionCommon.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderState.h"

namespace gx {

namespace {

constexpr float kMinExtent = 0.001f;

// Returns v, or kMinExtent with a warning if v is smaller, NaN or infinite. NaN fails the >= test.
float positive(float v, const Collider& c, const char* what) {
  if (v >= kMinExtent && std::isfinite(v)) return v;
  Log::warn(fmt::format("collider on \"{}\": {} {} is not a positive size; using {}", c.object().name(), what, v,
                        kMinExtent));
  return kMinExtent;
}

}  // namespace

std::unique_ptr<btCollisionShape> buildShape(const Collider& c, const ColliderShape& s, glm::vec3 scale,
                                             ColliderState& st) {
  // A mirrored object has negative scale but the same extents; the mesh case uses the signed
  // scale, so it does mirror.
  glm::vec3 a = glm::abs(scale);
  switch (s.kind) {
    case ColliderShape::Kind::Box: {
      // Bullet takes half extents: a size of 2 at scale 3 gives 3.
      glm::vec3 half = 0.5f * s.size * a;
      half = {positive(half.x, c, "width"), positive(half.y, c, "height"), positive(half.z, c, "depth")};
      auto box = std::make_unique<btBoxShape>(toBt(half));
      // Bullet's margin lies inside a box; a thin board needs a thinner one.
      box->setMargin(std::min(box->getMargin(), 0.5f * std::min({half.x, half.y, half.z})));
      return box;
    }
    case ColliderShape::Kind::Sphere:
      // A sphere cannot stretch, so the largest scale wins: radius 0.5 at scale (1, 2, 1) becomes
      // 1.
      return std::make_unique<btSphereShape>(positive(s.radius * std::max({a.x, a.y, a.z}), c, "radius"));
    case ColliderShape::Kind::Capsule: {
      int axis = std::clamp(s.direction, 0, 2);
      float across = std::max(a[(axis + 1) % 3], a[(axis + 2) % 3]);
      float r = positive(s.radius * across, c, "radius");
      // The height includes both caps: height 2 with radius 0.5 leaves a cylinder of 1. A height
      // under two radii leaves none, and the capsule becomes a ball.
      float cylinder = std::max(0.f, s.height * a[axis] - 2.f * r);
      if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
      if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
      return std::make_unique<btCapsuleShape>(r, cylinder);
    }
    case ColliderShape::Kind::Mesh: {
      const TriangleMesh* m = s.mesh.get();
      if (!m) return nullptr;  // not given yet
      if (m->indices.size() < 3 || m->indices.size() % 3 != 0) {
        Log::error(fmt::format("mesh collider on \"{}\": no whole triangles; it collides with nothing",
                               c.object().name()));
        return nullptr;
      }
      // Bullet does not check indices and would read past the vertices while building its tree.
      for (uint32_t i : m->indices) {
        if (i >= m->vertices.size()) {
          Log::error(fmt::format("mesh collider on \"{}\": index {} is past its {} vertices; it collides with nothing",
                                 c.object().name(), i, m->vertices.size()));
          return nullptr;
        }
      }
      // Bullet keeps pointers into these arrays rather than copying them, so the state shares
      // ownership of the mesh and owns the view.
      st.mesh = s.mesh;
      btIndexedMesh part;
      part.m_numTriangles = static_cast<int>(m->indices.size() / 3);
      part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(m->indices.data());
      part.m_triangleIndexStride = 3 * sizeof(uint32_t);
      part.m_numVertices = static_cast<int>(m->vertices.size());
      part.m_vertexBase = reinterpret_cast<const unsigned char*>(m->vertices.data());
      part.m_vertexStride = sizeof(glm::vec3);
      part.m_indexType = PHY_INTEGER;
      part.m_vertexType = PHY_FLOAT;
      st.meshView = std::make_unique<btTriangleIndexVertexArray>();
      st.meshView->addIndexedMesh(part, PHY_INTEGER);
      auto shape = std::make_unique<btBvhTriangleMeshShape>(st.meshView.get(), true);
      shape->setLocalScaling(toBt(scale));
      return shape;
    }
  }
  return nullptr;
}

}  // namespace gx
