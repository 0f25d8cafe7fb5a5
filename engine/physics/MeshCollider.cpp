#include "engine/physics/MeshCollider.h"

namespace gx {

void MeshCollider::setMesh(std::vector<glm::vec3> vertices, std::vector<uint32_t> indices) {
  auto mesh = std::make_shared<TriangleMesh>();
  mesh->vertices = std::move(vertices);
  mesh->indices = std::move(indices);
  setMesh(std::move(mesh));
}

void MeshCollider::setMesh(std::shared_ptr<const TriangleMesh> mesh) {
  // Bullet loses contacts between small bodies and triangles many times their size (a cash
  // bundle sinks through a 100 m road), so long triangles are cut down first.
  if (mesh) mesh = std::make_shared<const TriangleMesh>(mesh->withEdgesAtMost(kMaxEdge));
  mesh_ = std::move(mesh);
  geometryChanged();
}

ColliderShape MeshCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Mesh;
  s.center = center();
  s.mesh = mesh_;
  return s;
}

}  // namespace gx
