/*
 * Keeps one progress value, 0 hidden to 1 shown, which onFrame moves toward the current heading
 * and apply turns into a position.
 */
#include "game/phone/PhoneSlide.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"

void PhoneSlide::slide(bool in) {
  in_ = in;
  if (in) object().setActive(true);
  // Already at the target, onFrame would return early, so the position and switch-off are applied
  // here.
  if (settled()) apply();
}

void PhoneSlide::place(bool in) {
  in_ = in;
  progress_ = in ? 1.f : 0.f;
  apply();
}

void PhoneSlide::onFrame() {
  if (settled()) return;
  const float step = seconds > 0.f ? runtime().time().unscaledDeltaTime() / seconds : 1.f;
  progress_ = std::clamp(progress_ + (in_ ? step : -step), 0.f, 1.f);
  apply();
}

void PhoneSlide::apply() {
  // Fast out of the start, soft into the end, as a hand brings a phone up.
  const float t = 1.f - (1.f - progress_) * (1.f - progress_);
  // Half the time gives t = 1 - 0.25 = 0.75.
  if (auto* rect = object().get<gx::RectTransform>()) rect->setAnchoredPosition(hiddenAt + (shownAt - hiddenAt) * t);
  if (!in_ && progress_ == 0.f) object().setActive(false);
}
