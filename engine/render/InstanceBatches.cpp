/*
 * Turns a list of renderers into instance data and the batches that index it. One entry per
 * drawable renderer is sorted by mesh, picture and distance, so a single pass can open a batch
 * whenever mesh or picture changes and append its members contiguously; the batches are then
 * ordered among themselves. They keep raw pointers to renderers and mesh pointers, so they are
 * valid only while those stay in place.
 */
#include "engine/render/InstanceBatches.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace gx {

void InstanceBatches::build(const std::vector<MeshRenderer*>& renderers, std::span<const glm::mat4> poses,
                            glm::vec3 eye, Pass pass) {
  order_.clear();
  const bool shadow = pass == Pass::Shadow;
  for (MeshRenderer* r : renderers) {
    if (!r->mesh || !r->drawn || r->activeIndex() < 0) continue;
    // A null picture in the shadow pass lets the mesh alone decide the grouping.
    const void* texture = !shadow && r->material ? r->material->mainTexture().get() : nullptr;
    const Bounds& box = r->worldBounds();
    // The clamped eye is the box's nearest point: with x from 0 to 10 and the eye at 13, 3 away;
    // inside the box, 0.
    const float distance = glm::distance(glm::clamp(eye, box.min, box.max), eye);
    const std::shared_ptr<Mesh>* mesh = shadow && r->shadowMesh ? &r->shadowMesh : &r->meshAt(glm::distance(box.center(), eye));
    order_.push_back({mesh, texture, r, distance});
  }
  // Within a batch too, nearest first: one draw of every building's box is most of the
  // screen, and drawn in any order its far boxes are shaded before the near ones hide them.
  std::sort(order_.begin(), order_.end(), [](const Entry& a, const Entry& b) {
    if (a.mesh->get() != b.mesh->get()) return std::less<>()(a.mesh->get(), b.mesh->get());
    if (a.texture != b.texture) return std::less<>()(a.texture, b.texture);
    return a.distance < b.distance;
  });
  instances_.clear();
  batches_.clear();
  const Entry* head = nullptr;
  for (const Entry& e : order_) {
    if (!head || head->mesh->get() != e.mesh->get() || head->texture != e.texture) {
      // The first entry of a run is its nearest, so its distance serves for the whole batch.
      batches_.push_back({e.renderer, e.mesh, static_cast<uint32_t>(instances_.size()), 0, e.distance, e.renderer->backdrop,
                          e.renderer->worldBounds()});
      head = &e;
    }
    Batch& batch = batches_.back();
    batch.box.encapsulate(e.renderer->worldBounds().min);
    batch.box.encapsulate(e.renderer->worldBounds().max);
    const glm::vec4 colour = (e.renderer->material ? e.renderer->material->colour : glm::vec4(1.f)) * e.renderer->tint;
    const auto index = static_cast<size_t>(e.renderer->activeIndex());
    instances_.push_back({index < poses.size() ? poses[index] : e.renderer->object().transform().localToWorld(), colour});
    ++batch.count;
  }
  std::stable_sort(batches_.begin(), batches_.end(), [](const Batch& a, const Batch& b) {
    return a.backdrop != b.backdrop ? b.backdrop : a.nearest < b.nearest;
  });
}

}  // namespace gx
