/*
 * Shows the stored steering scheme with its own sensitivity and stores what the player changes.
 * Show and SetScheme both end in showScheme, which redraws the buttons, the hint and the slider
 * for one scheme. SetSensitivity names no scheme and writes to the one stored at that moment, so a
 * pick has to be stored before slider values for it arrive.
 */
#include "game/startup/DrivingSettings.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

void DrivingSettings::Show() {
  // What is stored, whoever stored it last.
  showScheme(DrivingPrefs::scheme(runtime().prefs()));
  if (panel) panel->setActive(true);
}

void DrivingSettings::Close() {
  if (panel) panel->setActive(false);
}

bool DrivingSettings::shown() const { return panel && panel->activeSelf(); }

void DrivingSettings::SetScheme(int scheme) {
  // Checked before the cast, since the number arrives as a plain int: 3 or -1 is logged and
  // neither stored nor shown.
  if (scheme < 0 || scheme >= DrivingPrefs::kSchemes) {
    gx::Log::warn(fmt::format("driving controls: no steering scheme {}", scheme));
    return;
  }
  const auto picked = static_cast<SteerScheme>(scheme);
  DrivingPrefs::setScheme(runtime().prefs(), picked);
  showScheme(picked);
}

void DrivingSettings::SetSensitivity(float value) {
  gx::Prefs& prefs = runtime().prefs();
  DrivingPrefs::setSensitivity(prefs, DrivingPrefs::scheme(prefs), value);
}

void DrivingSettings::showScheme(SteerScheme scheme) {
  const auto index = static_cast<size_t>(scheme);
  for (size_t i = 0; i < schemeButtons.size(); ++i)
    if (schemeButtons[i]) schemeButtons[i]->color = i == index ? pickedColor : idleColor;
  // A scheme without a hint of its own leaves the previous text standing.
  if (schemeHint && index < hints.size()) schemeHint->text = hints[index];
  if (sensitivitySlider)
    sensitivitySlider->setValueWithoutNotify(DrivingPrefs::sensitivity(runtime().prefs(), scheme));
}
