#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace gx {

class RectTransform;

// A value picked by dragging along the element from left (minimum) to right (maximum).
// The change handlers run on every change of the value, from a drag or from code.
class Slider : public Selectable {
 public:
  float minValue = 0.f;
  float maxValue = 1.f;
  bool wholeNumbers = false;
  std::vector<std::function<void(float)>> onValueChanged;
  // Stretched from the left end to the value, and moved to the value.
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;

  float value() const { return value_; }
  // Clamped to the range (and rounded for whole numbers).
  void setValue(float v);
  void setValueWithoutNotify(float v);
  float normalizedValue() const;

  void onPointerDown(const PointerEvent& e) override;
  void onPointerDrag(const PointerEvent& e) override;
  void onStart() override;

 private:
  float constrain(float v) const;
  void setFromPointer(const PointerEvent& e);
  void showValue();
  float value_ = 0.f;
};

}  // namespace gx
