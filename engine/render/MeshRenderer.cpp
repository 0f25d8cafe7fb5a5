/*
 * Ties a mesh and material to an object and keeps that renderer enrolled, while enabled, in the
 * active list and the grid. Enabling adds it to both, and disabling or destruction takes it out.
 * The grid calls for the world box when filing, and a moving transform comes back through
 * transformMoved() to pull the renderer out of its cell.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RendererGrid.h"

namespace gx {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat)
    : mesh(std::move(m)), material(std::move(mat)) {}

// A copy starts out of every list and unseen; its own enable hook puts it on the list.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other), mesh(other.mesh), material(other.material), tint(other.tint), castShadows(other.castShadows),
      drawn(other.drawn), farMeshes(other.farMeshes), backdrop(other.backdrop),
      shadowMesh(other.shadowMesh) {}

// If the renderer is still filed, the grid reads the object's transform here, so the object must
// still be there; after onDisable() the grid part does nothing.
MeshRenderer::~MeshRenderer() {
  list().remove(slot_);
  grid().remove(*this);
}

ActiveList<MeshRenderer>& MeshRenderer::list() {
  static ActiveList<MeshRenderer> renderers;
  return renderers;
}

const std::vector<MeshRenderer*>& MeshRenderer::active() { return list().items(); }

RendererGrid& MeshRenderer::grid() {
  static RendererGrid cells;
  return cells;
}

void MeshRenderer::transformMoved() { grid().unfile(*this); }

void MeshRenderer::onEnable() {
  list().add(this, slot_);
  grid().add(*this);
}

void MeshRenderer::onDisable() {
  list().remove(slot_);
  grid().remove(*this);
  // Switched off while seen: when it comes back it is news again.
  visible_ = false;
}

const Bounds& MeshRenderer::worldBounds() {
  const Transform& t = object().transform();
  const Mesh* m = mesh.get();
  const unsigned revision = m ? m->revision() : 0;
  // Pose, mesh and mesh revision together decide whether the box is stale. The first call always
  // computes it: a set mesh differs from the null start value, and a missing one gives revision 0
  // against ~0u.
  if (t.version() != boundsVersion_ || m != boundsMesh_ || revision != boundsMeshRevision_) {
    const glm::vec3 p = t.position();
    worldBounds_ = m ? m->bounds().transformed(t.localToWorld()) : Bounds{p, p};
    boundsVersion_ = t.version();
    boundsMesh_ = m;
    boundsMeshRevision_ = revision;
  }
  return worldBounds_;
}

}  // namespace gx
