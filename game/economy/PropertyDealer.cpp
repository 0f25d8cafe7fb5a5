#include "game/economy/PropertyDealer.h"

#include "engine/core/Managers.h"
#include "engine/core/Object.h"
#include "game/world/AudioManager.h"
#include "game/world/FxManager.h"

void PropertyDealer::onStart() {
  if (bought) lift();
}

void PropertyDealer::UnlockProperty() {
  bought = true;
  if (auto* audio = gx::need<AudioManager>()) audio->PlayGlobalAudio(audio->cash);
  if (FxManager* fx = gx::need<FxManager>(); fx && fx->carSpawnPs) fx->PlayGloabalPs(*fx->carSpawnPs, particlePos);
  lift();
}

// Switched off rather than removed: the inventory's list keeps the dealer, and the next save
// reads its flag from there.
void PropertyDealer::lift() {
  if (lockObject) lockObject->setActive(false);
  object().setActive(false);
}
