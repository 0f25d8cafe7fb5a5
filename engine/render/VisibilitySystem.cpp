#include "engine/render/VisibilitySystem.h"

#include <algorithm>
#include <chrono>
#include <glm/geometric.hpp>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"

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
    v.view = cam.view();
    v.projection = cam.projection(v.viewport.w > 0.f ? v.viewport.z / v.viewport.w : 1.f);
    v.viewProjection = v.projection * v.view;
    v.position = cam.transform().position();
    v.forward = cam.transform().forward();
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

  struct Change {
    Ref<MeshRenderer> renderer;
    bool visible;
  };
  std::vector<Change> changes;
  visibleCount_ = 0;
  for (MeshRenderer* r : MeshRenderer::active()) {
    bool seen = false;
    if (r->mesh) {
      const Bounds& box = r->worldBounds();
      const int layer = r->object().layer();
      for (CameraView& v : views_) {
        if (!sees(v, box, layer, drawDistance)) continue;
        v.visible.push_back(r);
        seen = true;
      }
    }
    visibleCount_ += seen ? 1 : 0;
    if (seen != r->visible_) {
      r->visible_ = seen;
      changes.push_back({Ref<MeshRenderer>(r), seen});
    }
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
