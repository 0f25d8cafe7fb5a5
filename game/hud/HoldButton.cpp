#include "game/hud/HoldButton.h"

void HoldButton::onPointerDown(const gx::PointerEvent& e) {
  // A second finger on a held pedal changes nothing; the first one's lift lets go.
  if (held_) return;
  finger_ = e.pointerId;
  set(true);
}

void HoldButton::onPointerUp(const gx::PointerEvent& e) {
  if (held_ && e.pointerId == finger_) set(false);
}

void HoldButton::onDisable() {
  if (held_) set(false);
}

void HoldButton::set(bool held) {
  held_ = held;
  if (onHold) onHold(held);
}
