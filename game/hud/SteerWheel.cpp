/*
 * Keeps the knob's travel, from -1 to 1, and derives both the knob's place and the steering from
 * it in moveTo(). A drag sets the travel relative to where it stood at the press, and once the
 * finger is up onFrame() brings it back to 0.
 */
#include "game/hud/SteerWheel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "game/vehicles/MobileInput.h"

float SteerWheel::steerAt(float travel, float sensitivity) {
  const float t = std::isfinite(travel) ? std::clamp(travel, -1.f, 1.f) : 0.f;
  const float s = sensitivity > 0.f ? sensitivity : 1.f;
  // The power curve keeps 0 and full travel fixed and bends what lies between: a travel of 0.25
  // steers 0.5 at sensitivity 2 and 0.0625 at 0.5.
  return std::copysign(std::pow(std::abs(t), 1.f / s), t);
}

float SteerWheel::reach() const {
  const gx::RectTransform* rect = object().get<gx::RectTransform>();
  if (!rect) return 0.f;
  const float knobHalf = knob ? knob->size().x * 0.5f : 0.f;
  return std::max(0.f, rect->size().x * 0.5f - knobHalf);
}

void SteerWheel::onPointerDown(const gx::PointerEvent& e) {
  if (held_) return;
  held_ = true;
  finger_ = e.pointerId;
  // The knob may still be springing back, so the drag goes on from its present travel.
  grabbedAt_ = travel_;
}

void SteerWheel::onPointerDrag(const gx::PointerEvent& e) {
  if (held_ && e.pointerId == finger_) follow(e);
}

void SteerWheel::onPointerUp(const gx::PointerEvent& e) {
  if (held_ && e.pointerId == finger_) held_ = false;
}

void SteerWheel::onFrame() {
  if (held_ || travel_ == 0.f) return;
  // At 5 per second a full travel takes 0.2 s to return. Unscaled time keeps that pace whatever
  // the game's time scale.
  moveTo(gx::math::moveTowards(travel_, 0.f, kReturnRate * runtime().time().unscaledDeltaTime()));
}

void SteerWheel::onDisable() {
  // Hidden under the thumb, or left with the car: the next drive starts straight.
  held_ = false;
  if (travel_ != 0.f) moveTo(0.f);
}

void SteerWheel::follow(const gx::PointerEvent& e) {
  const gx::RectTransform* rect = object().get<gx::RectTransform>();
  const float most = reach();
  if (!rect || !(most > 0.f)) return;
  const float moved = rect->screenToLocal(e.position).x - rect->screenToLocal(e.pressPosition).x;
  moveTo(std::clamp(grabbedAt_ + moved / most, -1.f, 1.f));
}

void SteerWheel::moveTo(float travel) {
  travel_ = travel;
  if (knob) knob->setAnchoredPosition({travel * reach(), 0.f});
  if (setter) setter->SetSteer(steerAt(travel, sensitivity));
}
