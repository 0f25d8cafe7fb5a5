/*
 * Shows the stored autosave and fewer-adverts switches and stores each one when its setter runs.
 * Show sets the toggles without notifying before the panel appears. The setters read the state
 * back from the toggle, so an unwired one leaves its preference untouched.
 */
#include "game/startup/MoreSettings.h"

#include "engine/core/Object.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Toggle.h"
#include "game/host/AdPacing.h"
#include "game/startup/MyPlayerPrefs.h"

void MoreSettings::Show() {
  // The switches show what is stored, whoever changed it last (a script, an older visit).
  gx::Prefs& prefs = runtime().prefs();
  // Only a stored 1 shows as on; a missing key or another number shows as off.
  if (autoSaveToggle) autoSaveToggle->setIsOnWithoutNotify(prefs.getInt(MyPlayerPrefs::AutoSave, 0) == 1);
  if (fewerAdsToggle) fewerAdsToggle->setIsOnWithoutNotify(prefs.getInt(AdPacing::kFewerAdsKey, 0) == 1);
  if (panel) panel->setActive(true);
}

void MoreSettings::Close() {
  if (panel) panel->setActive(false);
}

bool MoreSettings::shown() const { return panel && panel->activeSelf(); }

void MoreSettings::SetAutoSave() {
  if (autoSaveToggle) runtime().prefs().setInt(MyPlayerPrefs::AutoSave, autoSaveToggle->isOn() ? 1 : 0);
}

void MoreSettings::SetFewerAds() {
  if (fewerAdsToggle) runtime().prefs().setInt(AdPacing::kFewerAdsKey, fewerAdsToggle->isOn() ? 1 : 0);
}
