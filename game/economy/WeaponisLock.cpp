/*
 * Hides its own object at start if the preference "WeaponUnlock" plus ID holds 1.
 */
#include "game/economy/WeaponisLock.h"

#include "engine/core/Object.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"

void WeaponisLock::onStart() {
  if (runtime().prefs().getInt("WeaponUnlock" + ID, 0) == 1) object().setActive(false);
}
