#include "game/world/Interactable.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/world/AudioManager.h"
#include "game/world/FxManager.h"

namespace {

void playShared(const AudioManager::Clip& clip) {
  if (AudioManager::Instance) AudioManager::Instance->PlayGlobalAudio(clip);
}

}  // namespace

void Interactable::Interact(glm::vec3 point) {
  if (Music) {
    if (AudioManager::Instance) playShared(AudioManager::Instance->GetRandomFromArray(voices));
    if (FxManager::Instance && FxManager::Instance->musicPs)
      FxManager::Instance->PlayGloabalPs(*FxManager::Instance->musicPs, point);
    return;
  }
  if (!switchLight) return;
  if (!thingToSwitch) {
    gx::Log::warn(fmt::format("Interactable: {} switches a light but has none to switch", object().name()));
  } else {
    thingToSwitch->setActive(!thingToSwitch->activeInHierarchy());
  }
  if (!voices.empty()) playShared(voices.front());
}
