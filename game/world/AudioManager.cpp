#include "game/world/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

void AudioManager::onCreate() {
  Instance = *this;
  aud = object().get<gx::AudioSource>();
}

void AudioManager::onDestroy() {
  if (Instance == this) Instance.reset();
}

void AudioManager::PlayGlobalAudio(const Clip& clip) {
  // A role whose clip the scene left out stays silent rather than stopping the game.
  if (!clip) {
    gx::Log::warn("AudioManager: a clip to play is not set in this scene");
    return;
  }
  if (aud) aud->playOneShot(clip);
}

AudioManager::Clip AudioManager::GetRandomFromArray(const std::vector<Clip>& clips) {
  if (clips.empty()) return nullptr;
  return clips[static_cast<size_t>(runtime().random().range(0, static_cast<int>(clips.size())))];
}
