#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

class MobileInput;

// The steering strip under the left thumb: where the finger rests across it is how far the
// wheel turns, full lock over the arrows at its ends, gentle near the middle, straight in a
// small dead zone there. Sliding the thumb steers smoothly instead of button by button.
class SteerPad : public gx::Component, public gx::PointerHandler {
 public:
  static constexpr float kDeadZone = 0.12f;   // of the half width
  static constexpr float kFullLockAt = 0.7f;  // of the half width, the arrows' centres

  gx::Ref<MobileInput> setter;

  // The steering for a finger at `offset` half-widths from the middle (-1 left edge).
  static float steerAt(float offset);
  float value() const { return value_; }

  void onPointerDown(const gx::PointerEvent& e) override;
  void onPointerDrag(const gx::PointerEvent& e) override;
  void onPointerUp(const gx::PointerEvent& e) override;
  void onDisable() override;

 private:
  void follow(const gx::PointerEvent& e);
  void set(float value);
  bool held_ = false;
  int finger_ = 0;
  float value_ = 0.f;
};
