/*
 * Resolves anchors, pivots and transforms into a flat list of visible graphics, each with its
 * screen matrix, local rectangle, opacity and clip. build starts one walk per canvas, and visit
 * hands a Frame by value down the tree, so a change reaches descendants but never siblings.
 * Parents are listed before children, and hitTest searches that same list from the back to find
 * the topmost element.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace gx {

namespace {

glm::mat3 translation(glm::vec2 t) {
  glm::mat3 m(1.f);
  m[2] = glm::vec3(t, 1.f);
  return m;
}

// The element's own turn and stretch from its Transform: interface rotation is about the
// screen's normal, and only the x/y scale shows.
glm::mat3 rotationAndScale(const Transform& t) {
  // Only the turned x axis's direction in the screen plane counts: a quarter turn about z gives
  // (0, 1, 0) and an angle of 90 degrees.
  glm::vec3 x = t.localRotation() * glm::vec3(1.f, 0.f, 0.f);
  float angle = std::atan2(x.y, x.x);
  float c = std::cos(angle), s = std::sin(angle);
  glm::vec3 scale = t.localScale();
  glm::mat3 m(1.f);
  m[0] = glm::vec3(c * scale.x, s * scale.x, 0.f);
  m[1] = glm::vec3(-s * scale.y, c * scale.y, 0.f);
  return m;
}

}  // namespace

void UiLayout::build(const std::vector<Canvas*>& canvases, glm::vec2 screen) {
  nodes_.clear();
  std::vector<Canvas*> ordered = canvases;
  // Stable, so canvases with equal sortOrder keep the caller's order.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  for (Canvas* canvas : ordered) {
    float factor = canvas->scaleFactor(screen);
    glm::mat3 toScreen(1.f);
    toScreen[0][0] = toScreen[1][1] = factor;
    // The root rectangle is in canvas units: a 1600x900 screen at factor 2 gives 800x450, and the
    // matrix scales it back. The factor must not be zero.
    visit(canvas->object(), {toScreen, glm::vec2(0.f), screen / factor, 1.f, true, UiNode{}.clip}, true);
  }
}

void UiLayout::visit(Object& object, const Frame& parent, bool isCanvasRoot) {
  Frame frame = parent;
  if (RectTransform* rect = object.get<RectTransform>()) {
    if (!isCanvasRoot) {
      // Anchors are fractions of the parent's rectangle and sizeDelta is added to their span. In a
      // parent spanning 0 to 800, anchors 0 and 1 with sizeDelta -20 and pivot 0.5 give width 780,
      // pivot at 400 and a local range of -390 to 390.
      glm::vec2 parentSize = parent.rectMax - parent.rectMin;
      glm::vec2 anchorLo = parent.rectMin + rect->anchorMin * parentSize;
      glm::vec2 anchorHi = parent.rectMin + rect->anchorMax * parentSize;
      glm::vec2 size = anchorHi - anchorLo + rect->sizeDelta;
      glm::vec2 pivotAt = anchorLo + rect->pivot * (anchorHi - anchorLo) + rect->anchoredPosition();
      // Read right to left: scale and turn about the pivot, which is the local origin, then move
      // it into place in the parent.
      frame.toScreen = parent.toScreen * translation(pivotAt) * rotationAndScale(object.transform());
      frame.rectMin = -rect->pivot * size;
      frame.rectMax = (glm::vec2(1.f) - rect->pivot) * size;
    }
    rect->setLayout(frame.toScreen, frame.rectMin, frame.rectMax);
    if (const RectMask* mask = object.get<RectMask>(); mask && mask->enabled()) {
      // Starts inside out so the first corner sets both ends. All four corners are needed because
      // a turned mask clips to its upright bounding box: a 100x100 square at 45 degrees clips to
      // about 141x141.
      glm::vec2 lo(UiNode::kNoClip), hi(-UiNode::kNoClip);
      for (glm::vec2 corner : {frame.rectMin, frame.rectMax, glm::vec2(frame.rectMin.x, frame.rectMax.y),
                               glm::vec2(frame.rectMax.x, frame.rectMin.y)}) {
        const glm::vec3 s = frame.toScreen * glm::vec3(corner, 1.f);
        lo = glm::min(lo, glm::vec2(s));
        hi = glm::max(hi, glm::vec2(s));
      }
      // Intersected with the inherited clip, so nested masks can only narrow it; masks that don't
      // overlap leave an inverted box that hitTest always rejects.
      frame.clip = {std::max(frame.clip.x, lo.x), std::max(frame.clip.y, lo.y), std::min(frame.clip.z, hi.x),
                    std::min(frame.clip.w, hi.y)};
    }
  }
  if (const CanvasGroup* group = object.get<CanvasGroup>(); group && group->enabled()) {
    // Nested groups multiply: 0.5 inside 0.5 gives 0.25.
    frame.alpha *= std::clamp(group->alpha, 0.f, 1.f);
    frame.blocksRaycasts = frame.blocksRaycasts && group->blocksRaycasts;
  }
  if (Graphic* graphic = object.get<Graphic>(); graphic && graphic->enabled()) {
    nodes_.push_back({&object, graphic, object.get<Selectable>(), frame.toScreen, frame.rectMin, frame.rectMax,
                      frame.alpha, frame.blocksRaycasts, frame.clip});
  }
  for (Object* child : object.children()) {
    // An inactive child drops its whole subtree, while a disabled graphic hides only itself.
    if (child->activeSelf()) visit(*child, frame, false);
  }
}

Object* UiLayout::hitTest(glm::vec2 screen) const {
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
    // Skipped elements let the touch through to whatever lies beneath.
    if (!it->graphic->raycastTarget || !it->blocksRaycasts || it->alpha <= 0.f) continue;
    // A zero scale on either axis leaves no inverse to take.
    if (glm::determinant(it->toScreen) == 0.f) continue;
    if (screen.x < it->clip.x || screen.y < it->clip.y || screen.x > it->clip.z || screen.y > it->clip.w) continue;
    // Taking the point into local space lets a turned element be tested as an upright rectangle,
    // edges included.
    glm::vec3 l = glm::inverse(it->toScreen) * glm::vec3(screen, 1.f);
    if (l.x >= it->rectMin.x && l.x <= it->rectMax.x && l.y >= it->rectMin.y && l.y <= it->rectMax.y) {
      return it->object;
    }
  }
  return nullptr;
}

}  // namespace gx
