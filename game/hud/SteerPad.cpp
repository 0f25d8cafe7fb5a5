/*
 * Turns the place of one finger across the strip into a steering value from -1 to 1 and hands it
 * to the car's input at once; lifting the finger or disabling the strip sends 0.
 */
#include "game/hud/SteerPad.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/vehicles/MobileInput.h"

float SteerPad::steerAt(float offset) {
  const float a = std::abs(offset);
  // Written as a negation so that NaN also gives 0. Past the dead zone the value grows from 0
  // without a step: 0.41 gives (0.41 - 0.12) / 0.58 = 0.5, and -0.41 gives -0.5.
  if (!(a > kDeadZone)) return 0.f;
  return std::copysign(std::min(1.f, (a - kDeadZone) / (kFullLockAt - kDeadZone)), offset);
}

void SteerPad::onPointerDown(const gx::PointerEvent& e) {
  // The first finger owns the strip until it lifts; others are ignored.
  if (held_) return;
  held_ = true;
  finger_ = e.pointerId;
  follow(e);
}

void SteerPad::onPointerDrag(const gx::PointerEvent& e) {
  if (held_ && e.pointerId == finger_) follow(e);
}

void SteerPad::onPointerUp(const gx::PointerEvent& e) {
  if (held_ && e.pointerId == finger_) {
    held_ = false;
    set(0.f);
  }
}

void SteerPad::onDisable() {
  if (!held_) return;
  held_ = false;
  set(0.f);
}

void SteerPad::follow(const gx::PointerEvent& e) {
  const gx::RectTransform* rect = object().get<gx::RectTransform>();
  if (!rect) return;
  const float half = rect->size().x * 0.5f;
  if (!(half > 0.f)) return;
  const float centre = (rect->rectMin().x + rect->rectMax().x) * 0.5f;
  set(steerAt((rect->screenToLocal(e.position).x - centre) / half));
}

void SteerPad::set(float value) {
  value_ = value;
  if (setter) setter->SetSteer(value);
}
