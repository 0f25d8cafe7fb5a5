#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace gx {
class RectTransform;
}

class MobileInput;

// The steering slider: the thumb goes down anywhere on it and drags the knob left or right
// from there; how far the knob has gone is how far the wheel turns. Nothing jumps when the
// thumb lands, and when it lifts the knob springs back to the middle, straightening the car
// over a moment instead of at once.
class SteerWheel : public gx::Component, public gx::PointerHandler {
 public:
  static constexpr float kReturnRate = 5.f;  // of the travel per second, springing back

  gx::Ref<MobileInput> setter;
  gx::Ref<gx::RectTransform> knob;
  // Above 1 the first part of a drag turns more, below 1 less; a full drag is always full lock.
  float sensitivity = 1.f;

  // The steering for the knob at `travel` (-1 at the left end) at `sensitivity`.
  static float steerAt(float travel, float sensitivity);
  float travel() const { return travel_; }
  bool held() const { return held_; }
  // How far the knob may go from the middle, in the slider's own units.
  float reach() const;

  void onPointerDown(const gx::PointerEvent& e) override;
  void onPointerDrag(const gx::PointerEvent& e) override;
  void onPointerUp(const gx::PointerEvent& e) override;
  void onFrame() override;
  void onDisable() override;

 private:
  void follow(const gx::PointerEvent& e);
  void moveTo(float travel);
  bool held_ = false;
  int finger_ = 0;
  float travel_ = 0.f;
  float grabbedAt_ = 0.f;  // the knob's travel when the thumb went down
};
