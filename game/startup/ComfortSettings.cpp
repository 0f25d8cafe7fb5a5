/*
 * Fills the comfort page's controls from the stored preferences and writes each one back when its
 * setter runs. Show takes a single Comfort snapshot, sets the controls through the calls that do
 * not notify, and only then brings up the panel, so filling the page does not count as a change by
 * the player. The two sliders hand their value in as an argument, while the toggle setters read
 * the state from the toggle itself.
 */
#include "game/startup/ComfortSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/startup/Comfort.h"

namespace {

// An unwired toggle leaves the stored value as it was rather than writing 0.
void store(gx::Prefs& prefs, const char* key, const gx::Ref<gx::Toggle>& toggle) {
  if (toggle) prefs.setInt(key, toggle->isOn() ? 1 : 0);
}

void show(const gx::Ref<gx::Toggle>& toggle, bool on) {
  if (toggle) toggle->setIsOnWithoutNotify(on);
}

}  // namespace

void ComfortSettings::Show() {
  // The controls show what is stored, repaired if it was damaged.
  const Comfort c = Comfort::read(runtime().prefs());
  if (fovSlider) fovSlider->setValueWithoutNotify(c.fov);
  // A stored 0.35 shows as 35; rounding drops the small float error the multiplication can leave.
  if (aimAssistSlider) aimAssistSlider->setValueWithoutNotify(std::round(c.aimAssist * 100.f));
  show(cameraShakeToggle, c.cameraShake);
  show(weaponSwayToggle, c.weaponSway);
  show(headBobToggle, c.headBob);
  show(holdToAimToggle, c.holdToAim);
  show(subtitlesToggle, c.subtitles);
  if (panel) panel->setActive(true);
}

void ComfortSettings::Close() {
  if (panel) panel->setActive(false);
}

bool ComfortSettings::shown() const { return panel && panel->activeSelf(); }

void ComfortSettings::SetFov(float degrees) {
  // The finite check comes first because std::clamp hands NaN back unchanged, and it would then be
  // stored.
  if (std::isfinite(degrees)) runtime().prefs().setFloat(Comfort::kFovKey, std::clamp(degrees, Comfort::kMinFov, Comfort::kMaxFov));
}

void ComfortSettings::SetAimAssist(float percent) {
  // 35 is stored as 0.35, and 150 becomes 1.5 and is held to 1.
  if (std::isfinite(percent)) runtime().prefs().setFloat(Comfort::kAimAssistKey, std::clamp(percent / 100.f, 0.f, 1.f));
}

void ComfortSettings::SetCameraShake() { store(runtime().prefs(), Comfort::kCameraShakeKey, cameraShakeToggle); }
void ComfortSettings::SetWeaponSway() { store(runtime().prefs(), Comfort::kWeaponSwayKey, weaponSwayToggle); }
void ComfortSettings::SetHeadBob() { store(runtime().prefs(), Comfort::kHeadBobKey, headBobToggle); }
void ComfortSettings::SetHoldToAim() { store(runtime().prefs(), Comfort::kHoldToAimKey, holdToAimToggle); }
void ComfortSettings::SetSubtitles() { store(runtime().prefs(), Comfort::kSubtitlesKey, subtitlesToggle); }
