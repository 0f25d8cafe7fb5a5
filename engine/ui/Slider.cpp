/*
 * Turns touches and code changes into a constrained value, then moves the fill and handle anchors
 * to match.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace gx {

float Slider::constrain(float v) const {
  // The limits may be given in reverse, but std::clamp needs them in order.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::setValue(float v) {
  v = constrain(v);
  // Compared after constraining, so a drag that rounds to the current whole number runs no
  // handlers.
  if (v == value_) return;
  setValueWithoutNotify(v);
  // Copied because a handler may change the list while it runs.
  const auto handlers = onValueChanged;
  for (const auto& h : handlers) h(value_);
}

void Slider::setValueWithoutNotify(float v) {
  value_ = constrain(v);
  showValue();
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0.f;
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::onPointerDown(const PointerEvent& e) {
  Selectable::onPointerDown(e);
  setFromPointer(e);
}

void Slider::onPointerDrag(const PointerEvent& e) { setFromPointer(e); }

void Slider::onStart() { showValue(); }

void Slider::setFromPointer(const PointerEvent& e) {
  if (!isInteractable()) return;
  const RectTransform* rect = object().get<RectTransform>();
  if (!rect || rect->size().x <= 0.f) return;
  // With the left edge at -100 and width 200, local x 50 gives 0.75; on a 0 to 10 range that is
  // 7.5.
  float t = (rect->screenToLocal(e.position).x - rect->rectMin().x) / rect->size().x;
  setValue(minValue + std::clamp(t, 0.f, 1.f) * (maxValue - minValue));
}

void Slider::showValue() {
  float t = normalizedValue();
  if (fillRect) {
    fillRect->anchorMin.x = 0.f;
    fillRect->anchorMax.x = t;
  }
  if (handleRect) handleRect->anchorMin.x = handleRect->anchorMax.x = t;
}

}  // namespace gx
