#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace gx {

// Static triangle geometry (buildings, roads, terrain). It never moves with a body.
class MeshCollider : public Collider {
 public:
  static constexpr float kMaxEdge = 4.f;  // metres, in the mesh's own units

  void setMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices);
  void setMesh(std::shared_ptr<const TriangleMesh> mesh);
  const std::shared_ptr<const TriangleMesh>& mesh() const { return mesh_; }
  ColliderShape shape() const override;

 private:
  std::shared_ptr<const TriangleMesh> mesh_;
};

}  // namespace gx
