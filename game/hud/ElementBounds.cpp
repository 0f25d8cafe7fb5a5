/*
 * Computes rectangles by hand from anchors, pivot, size and scale. rectIn places one element
 * within its parent's rectangle, and shown calls it for each active child, recursing and merging
 * the results into one box. Default bounds are inverted, which stands for empty and lets the first
 * add take over the other box whole.
 */
#include "game/hud/ElementBounds.h"

#include <glm/common.hpp>

#include "engine/core/Object.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

void ElementBounds::add(const ElementBounds& b) {
  lo = glm::min(lo, b.lo);
  hi = glm::max(hi, b.hi);
}

bool ElementBounds::overlaps(const ElementBounds& b) const {
  const glm::vec2 l = glm::max(lo, b.lo), h = glm::min(hi, b.hi);
  // A pixel of shared edge is not an overlap.
  return h.x - l.x > 1.f && h.y - l.y > 1.f;
}

bool ElementBounds::inside(glm::vec2 size) const {
  return lo.x >= -0.5f && lo.y >= -0.5f && hi.x <= size.x + 0.5f && hi.y <= size.y + 0.5f;
}

ElementBounds ElementBounds::rectIn(const gx::Object& element, const ElementBounds& parent) {
  const auto* r = element.get<gx::RectTransform>();
  if (!r) return parent;
  const glm::vec2 parentSize = parent.hi - parent.lo;
  const glm::vec2 anchorLo = parent.lo + r->anchorMin * parentSize, anchorHi = parent.lo + r->anchorMax * parentSize;
  const glm::vec2 size = anchorHi - anchorLo + r->sizeDelta;
  // Example along x: parent 0 to 1000, anchors and pivot 0.5, sizeDelta 200, offset 30. The pivot
  // lands at 530 and the element spans 430 to 630, or 330 to 730 at scale 2.
  const glm::vec2 pivotAt = anchorLo + r->pivot * (anchorHi - anchorLo) + r->anchoredPosition();
  // The HUD turns none of its controls; a scaled one grows about its pivot.
  const glm::vec2 scale(element.transform().localScale());
  const glm::vec2 a = pivotAt - r->pivot * size * scale, b = pivotAt + (glm::vec2(1.f) - r->pivot) * size * scale;
  // A negative scale swaps the corners; min and max put them back in order.
  return {glm::min(a, b), glm::max(a, b)};
}

ElementBounds ElementBounds::shown(const gx::Object& element, const ElementBounds& rect) {
  const auto* image = element.get<gx::UiImage>();
  const auto* text = element.get<gx::Text>();
  ElementBounds out;
  if ((image && image->color.a > 0.f) || (text && !text->text.empty())) out = rect;
  // A masked element shows nothing outside itself.
  if (element.get<gx::RectMask>()) return rect;
  // Children are placed in the element's own units; its scale maps them into `rect`.
  const auto* r = element.get<gx::RectTransform>();
  const glm::vec2 scale(element.transform().localScale());
  // Undoes the scale: a rect 400 wide at scale 2 is 200 wide in its own units. A zero scale cannot
  // be divided out, so the size becomes zero.
  const glm::vec2 ownSize = scale.x != 0.f && scale.y != 0.f ? (rect.hi - rect.lo) / scale : glm::vec2(0.f);
  const glm::vec2 pivot = r ? r->pivot : glm::vec2(0.f);
  const glm::vec2 pivotAt = rect.lo + pivot * (rect.hi - rect.lo);
  const ElementBounds own{-pivot * ownSize, (glm::vec2(1.f) - pivot) * ownSize};
  for (const gx::Object* child : element.children()) {
    if (!child->activeSelf()) continue;
    const ElementBounds inner = shown(*child, rectIn(*child, own));
    // Has to come before the mapping, since a scale of zero or less would turn the inverted
    // corners of an empty box into real bounds.
    if (inner.empty()) continue;
    out.add({pivotAt + inner.lo * scale, pivotAt + inner.hi * scale});
  }
  return out;
}
