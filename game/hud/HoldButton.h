#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

// A control that acts while a finger holds it: a pedal, the handbrake, the nitrous, the
// look-back button. It lets go when the finger lifts, and also when the control is hidden
// under the finger, so nothing stays pressed after the controls change.
class HoldButton : public gx::Component, public gx::PointerHandler {
 public:
  std::function<void(bool held)> onHold;

  bool held() const { return held_; }

  void onPointerDown(const gx::PointerEvent& e) override;
  void onPointerUp(const gx::PointerEvent& e) override;
  void onDisable() override;

 private:
  void set(bool held);
  bool held_ = false;
  int finger_ = 0;
};
