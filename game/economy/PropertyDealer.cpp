#include "game/economy/PropertyDealer.h"

#include "engine/core/Object.h"
#include "game/world/AudioManager.h"
#include "game/world/FxManager.h"

void PropertyDealer::onStart() {
  if (bought) lift();
}

void PropertyDealer::UnlockProperty() {
  bought = true;
  if (AudioManager::Instance) AudioManager::Instance->PlayGlobalAudio(AudioManager::Instance->cash);
  if (FxManager::Instance && FxManager::Instance->carSpawnPs)
    FxManager::Instance->PlayGloabalPs(*FxManager::Instance->carSpawnPs, particlePos);
  lift();
}

// Switched off rather than removed: the inventory's list keeps the dealer, and the next save
// reads its flag from there.
void PropertyDealer::lift() {
  if (lockObject) lockObject->setActive(false);
  object().setActive(false);
}
