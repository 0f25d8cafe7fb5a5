/*
 * Answers a shot in one of two ways. Music is looked at first and returns early, so a prop works
 * as a switch only with Music off and switchLight on.
 */
#include "game/world/Interactable.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Managers.h"
#include "engine/core/Object.h"
#include "game/world/AudioManager.h"
#include "game/world/FxManager.h"

namespace {

void playShared(const AudioManager::Clip& clip) {
  if (auto* audio = gx::need<AudioManager>()) audio->PlayGlobalAudio(clip);
}

}  // namespace

void Interactable::Interact(glm::vec3 point) {
  if (Music) {
    if (AudioManager* audio = gx::need<AudioManager>()) playShared(audio->GetRandomFromArray(voices));
    if (FxManager* fx = gx::need<FxManager>(); fx && fx->musicPs) fx->PlayGloabalPs(*fx->musicPs, point);
    return;
  }
  if (!switchLight) return;
  if (!thingToSwitch) {
    gx::Log::warn(fmt::format("Interactable: {} switches a light but has none to switch", object().name()));
  } else {
    // The sound below plays after the warning branch too, so a switch with nothing to turn on is
    // still heard.
    thingToSwitch->setActive(!thingToSwitch->activeInHierarchy());
  }
  if (!voices.empty()) playShared(voices.front());
}
