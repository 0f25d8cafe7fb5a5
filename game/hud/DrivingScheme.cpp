/*
 * Reads the picked scheme and its sensitivity from the preferences on every enable, so a changed
 * setting takes effect the next time the controls come up.
 */
#include "game/hud/DrivingScheme.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/SteerPad.h"
#include "game/hud/SteerWheel.h"
#include "game/hud/TiltSteer.h"
#include "game/vehicles/MobileInput.h"

namespace {
constexpr glm::vec2 kTiltHintBelow{0.f, -50.f};  // the line sits low in the strip's place
}  // namespace

void DrivingScheme::onEnable() {
  gx::Prefs& prefs = runtime().prefs();
  scheme_ = DrivingPrefs::scheme(prefs);
  const float sensitivity = DrivingPrefs::sensitivity(prefs, scheme_);
  // The slider and the tilt are given the sensitivity themselves, so the input's own response goes
  // back to 1 for them.
  if (setter) setter->steerResponse = scheme_ == SteerScheme::Buttons ? sensitivity : 1.f;
  if (pad) pad->object().setActive(scheme_ == SteerScheme::Buttons);
  if (wheel) {
    wheel->sensitivity = sensitivity;
    wheel->object().setActive(scheme_ == SteerScheme::Wheel);
  }
  if (tilt) {
    tilt->sensitivity = sensitivity;
    tilt->setEnabled(scheme_ == SteerScheme::Tilt);
  }
  if (tiltHint) {
    // Where the strip is, wherever the player's layout put it.
    auto* hint = tiltHint->get<gx::RectTransform>();
    const auto* strip = pad ? pad->object().get<gx::RectTransform>() : nullptr;
    // Both are anchored bottom left, so positions carry over directly: a strip at height 170 puts
    // the line at 120.
    if (hint && strip) hint->setAnchoredPosition(strip->anchoredPosition() + kTiltHintBelow);
    tiltHint->setActive(scheme_ == SteerScheme::Tilt);
  }
}
