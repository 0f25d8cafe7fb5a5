#include "engine/render/InstanceBatches.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace gx {

void InstanceBatches::build(const std::vector<MeshRenderer*>& renderers, std::span<const glm::mat4> poses,
                            bool byPicture) {
  order_.clear();
  for (MeshRenderer* r : renderers) {
    if (!r->mesh || !r->drawn || r->activeIndex() < 0) continue;
    const void* texture = byPicture && r->material ? r->material->mainTexture().get() : nullptr;
    order_.push_back({r->mesh.get(), texture, r});
  }
  std::sort(order_.begin(), order_.end(), [](const Entry& a, const Entry& b) {
    return a.mesh != b.mesh ? std::less<>()(a.mesh, b.mesh) : std::less<>()(a.texture, b.texture);
  });
  instances_.clear();
  batches_.clear();
  const Entry* head = nullptr;
  for (const Entry& e : order_) {
    if (!head || head->mesh != e.mesh || head->texture != e.texture) {
      batches_.push_back({e.renderer, static_cast<uint32_t>(instances_.size()), 0});
      head = &e;
    }
    const glm::vec4 colour = (e.renderer->material ? e.renderer->material->colour : glm::vec4(1.f)) * e.renderer->tint;
    const auto index = static_cast<size_t>(e.renderer->activeIndex());
    instances_.push_back({index < poses.size() ? poses[index] : e.renderer->object().transform().localToWorld(), colour});
    ++batches_.back().count;
  }
}

}  // namespace gx
