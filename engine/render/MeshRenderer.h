#pragma once

#include <cstdint>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/TransformWatcher.h"
#include "engine/render/ActiveList.h"
#include "engine/render/Bounds.h"

namespace gx {

class Mesh;
class Material;
class RendererGrid;

// Draws a mesh with a material at its object's pose, and is what the visibility events are
// about: the object's components hear when it comes into view of any camera and leaves all.
class MeshRenderer : public Component, public TransformWatcher {
 public:
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;
  glm::vec4 tint{1.f};  // per object, multiplies the material colour without a new material
  bool castShadows = true;
  // False for a stand-in that is never drawn but still hears whether a camera would see it.
  bool drawn = true;
  // Plainer meshes drawn instead of `mesh` from `from` metres (to the box's centre) on,
  // nearest first; culling, bounds and the game only ever see `mesh`.
  struct FarMesh {
    std::shared_ptr<Mesh> mesh;
    float from = 0.f;
  };
  std::vector<FarMesh> farMeshes;
  // Drawn after the other opaque things of a view, whatever its distance: it lies under or
  // behind nearly all of them (the ground), so drawn first it would be shaded wherever they
  // then cover it, and the depth test spares nothing drawn before it.
  bool backdrop = false;
  // Drawn instead of the others into the sun's shadow map when set: the parts that cast a
  // shadow worth having, without the paint that lies flat on a wall.
  std::shared_ptr<Mesh> shadowMesh;

  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat);
  MeshRenderer(const MeshRenderer& other);
  ~MeshRenderer() override;

  bool isVisible() const { return visible_; }
  // The mesh to draw for an eye `distance` metres away.
  const std::shared_ptr<Mesh>& meshAt(float distance) const {
    for (auto far = farMeshes.rbegin(); far != farMeshes.rend(); ++far)
      if (far->mesh && distance >= far->from) return far->mesh;
    return mesh;
  }
  // Place in active(), -1 while switched off.
  int activeIndex() const { return slot_; }
  // World box of the mesh at the object's current pose (cached while the object stays put).
  const Bounds& worldBounds();

  void onEnable() override;
  void onDisable() override;

  static const std::vector<MeshRenderer*>& active();
  static RendererGrid& grid();

  void transformMoved() override;

 private:
  friend class ActiveList<MeshRenderer>;
  friend class VisibilitySystem;
  friend class RendererGrid;
  static ActiveList<MeshRenderer>& list();

  int slot_ = -1;
  bool visible_ = false;
  Bounds worldBounds_;
  unsigned boundsVersion_ = ~0u;
  unsigned boundsMeshRevision_ = ~0u;
  const Mesh* boundsMesh_ = nullptr;
  // Kept by the grid: where this renderer is filed or loose, how long it has stood still,
  // and whether the last pass saw it.
  int looseSlot_ = -1;
  int cell_ = -1;
  int cellSlot_ = -1;
  int shownSlot_ = -1;
  int stillFrames_ = 0;
  unsigned stillVersion_ = 0;
  uint64_t seenPass_ = 0;
};

}  // namespace gx
