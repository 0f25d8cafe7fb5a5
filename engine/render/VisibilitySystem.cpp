#include "engine/render/VisibilitySystem.h"

#include <algorithm>
#include <chrono>
#include <glm/geometric.hpp>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RendererGrid.h"

namespace gx {

void VisibilitySystem::buildViews(glm::ivec2 screen) {
  std::vector<Camera*> cameras = Camera::ordered();
  // A camera squeezed to nothing on screen sees nothing.
  std::erase_if(cameras, [](const Camera* c) { return c->viewport.z <= 0.f || c->viewport.w <= 0.f; });
  views_.resize(cameras.size());
  for (size_t i = 0; i < cameras.size(); ++i) {
    Camera& cam = *cameras[i];
    CameraView& v = views_[i];
    v.camera = &cam;
    v.viewport = glm::vec4(cam.viewport.x * screen.x, cam.viewport.y * screen.y, cam.viewport.z * screen.x,
                           cam.viewport.w * screen.y);
    // Seen from where it is drawn: a camera riding a car glides with the car.
    const glm::mat4 pose = runtime_.drawnPose(cam.object());
    v.view = Camera::view(pose);
    v.projection = cam.projection(v.viewport.w > 0.f ? v.viewport.z / v.viewport.w : 1.f);
    v.viewProjection = v.projection * v.view;
    v.position = glm::vec3(pose[3]);
    v.forward = glm::normalize(glm::vec3(pose[2]));
    v.frustum = Frustum(v.viewProjection);
    v.visible.clear();
  }
}

bool VisibilitySystem::sees(const CameraView& view, const Bounds& box, int layer, float drawDistance) {
  if (!view.frustum.intersects(box)) return false;
  const float limit = std::min(view.camera->cullDistance(layer), drawDistance);
  if (view.camera->layerCullSpherical) {
    glm::vec3 nearest = glm::clamp(view.position, box.min, box.max);
    return glm::dot(nearest - view.position, nearest - view.position) <= limit * limit;
  }
  // Planar: the box's nearest reach along the view, like a far plane of its own per layer.
  const float along = glm::dot(box.center() - view.position, view.forward) -
                      glm::dot(box.extents(), glm::abs(view.forward));
  return along <= limit;
}

void VisibilitySystem::visibility() {
  const auto start = std::chrono::steady_clock::now();
  buildViews(runtime_.device().screen);
  const float drawDistance = QualitySettings::forLevel(runtime_.device().qualityLevel).drawDistance;
  RendererGrid& grid = MeshRenderer::grid();
  grid.settle();
  const uint64_t pass = ++passes_;

  struct Change {
    Ref<MeshRenderer> renderer;
    bool visible;
  };
  std::vector<Change> changes;
  visibleCount_ = 0;
  auto test = [&](CameraView& v, MeshRenderer* r) {
    if (!r->mesh || !sees(v, r->worldBounds(), r->object().layer(), drawDistance)) return;
    v.visible.push_back(r);
    if (r->seenPass_ == pass) return;
    r->seenPass_ = pass;
    ++visibleCount_;
    if (!r->visible_) {
      r->visible_ = true;
      changes.push_back({Ref<MeshRenderer>(r), true});
    }
  };
  for (CameraView& v : views_) {
    for (const RendererGrid::Cell& cell : grid.cells()) {
      // No layer is drawn further than the quality allows, so a square beyond that or
      // outside the frustum holds nothing this camera sees.
      if (cell.members.empty() || !sees(v, cell.bounds, -1, drawDistance)) continue;
      for (MeshRenderer* r : cell.members) test(v, r);
    }
    for (MeshRenderer* r : grid.loose()) test(v, r);
  }
  // Seen last pass and not this one: out of every view.
  for (size_t i = 0; i < grid.shown().size();) {
    MeshRenderer* r = grid.shown()[i];
    if (r->seenPass_ == pass) {
      ++i;
      continue;
    }
    r->visible_ = false;
    changes.push_back({Ref<MeshRenderer>(r), false});
    grid.hide(*r);
  }
  for (const Change& c : changes) {
    if (c.visible) grid.show(*c.renderer.get());
  }

  // Hooks last: they may switch cars and people on and off, which edits the renderer list.
  for (const Change& change : changes) {
    MeshRenderer* r = change.renderer.get();
    if (!r || r->slot_ < 0) continue;
    const auto& components = r->object().components();
    for (size_t i = 0; i < components.size(); ++i) {
      Component& c = *components[i];
      if (!(c.type().hooks & kHookVisibility) || !c.isActiveAndEnabled()) continue;
      change.visible ? c.onBecameVisible() : c.onBecameInvisible();
    }
  }
  passMs_ = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace gx
