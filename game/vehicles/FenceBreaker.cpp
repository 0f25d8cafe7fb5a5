#include "game/vehicles/FenceBreaker.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Managers.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "game/vehicles/CarScene.h"
#include "game/world/AudioManager.h"

void FenceBreaker::onCreate() {
  if (crashSound) return;
  if (gx::Object* source = object().findChild(kCrashSoundName)) crashSound = source->get<gx::AudioSource>();
}

void FenceBreaker::onTriggerEnter(gx::Collider& other) {
  if (other.tag() != "Fence") return;
  CarScene* scene = gx::need<CarScene>();
  if (!scene) return;
  // Other pieces of a fence that just went down still report this step: one crash is enough.
  if (!other.object().activeInHierarchy()) return;
  if (AudioManager* audio = crashSound ? gx::need<AudioManager>() : nullptr)
    if (AudioManager::Clip hit = audio->GetRandomFromArray(audio->collisionHits)) crashSound->playOneShot(hit);
  scene->BreakFence(other.object());
}
