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
  return view.frustum.intersects(box) && withinReach(view, box, std::min(view.camera->cullDistance(layer), drawDistance));
}

bool VisibilitySystem::withinReach(const CameraView& view, const Bounds& box, float limit) {
  if (view.camera->layerCullSpherical) {
    glm::vec3 nearest = glm::clamp(view.position, box.min, box.max);
    return glm::dot(nearest - view.position, nearest - view.position) <= limit * limit;
  }
  // Planar: the box's nearest reach along the view, like a far plane of its own per layer.
  const float along = glm::dot(box.center() - view.position, view.forward) -
                      glm::dot(box.extents(), glm::abs(view.forward));
  return along <= limit;
}

// Every point of the box is within `limit`, so is everything inside it.
bool VisibilitySystem::wholeWithinReach(const CameraView& view, const Bounds& box, float limit) {
  const glm::vec3 away = glm::abs(box.center() - view.position) + box.extents();
  if (view.camera->layerCullSpherical) return glm::dot(away, away) <= limit * limit;
  return glm::dot(box.center() - view.position, view.forward) + glm::dot(box.extents(), glm::abs(view.forward)) <=
         limit;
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
  auto seen = [&](CameraView& v, MeshRenderer* r) {
    v.visible.push_back(r);
    if (r->seenPass_ == pass) return;
    r->seenPass_ = pass;
    ++visibleCount_;
    if (!r->visible_) {
      r->visible_ = true;
      changes.push_back({Ref<MeshRenderer>(r), true});
    }
  };
  auto test = [&](CameraView& v, MeshRenderer* r) {
    if (r->mesh && sees(v, r->worldBounds(), r->object().layer(), drawDistance)) seen(v, r);
  };
  for (CameraView& v : views_) {
    float nearestLimit = drawDistance;
    for (int layer = 0; layer < Camera::kLayers; ++layer) nearestLimit = std::min(nearestLimit, v.camera->cullDistance(layer));
    for (const RendererGrid::Cell& cell : grid.cells()) {
      // No layer is drawn further than the quality allows, so a square beyond that or
      // outside the frustum holds nothing this camera sees.
      if (cell.members.empty() || !sees(v, cell.bounds, -1, drawDistance)) continue;
      // A square wholly in view needs no test of its members against the frustum, and one
      // also nearer than every layer's distance none at all: most of what is near.
      if (!v.frustum.contains(cell.bounds)) {
        for (MeshRenderer* r : cell.members) test(v, r);
      } else if (wholeWithinReach(v, cell.bounds, nearestLimit)) {
        for (MeshRenderer* r : cell.members) {
          if (r->mesh) seen(v, r);
        }
      } else {
        for (MeshRenderer* r : cell.members) {
          if (r->mesh && withinReach(v, r->worldBounds(), std::min(v.camera->cullDistance(r->object().layer()), drawDistance))) {
            seen(v, r);
          }
        }
      }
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
