/*
 * Plays clips through the audio system's backend and tracks the voices it started. Both play paths
 * meet in start, which registers the source as sounding; stop silences the voices and unregisters
 * it. A non-empty voice list implies that system_ is set.
 */
#include "engine/audio/AudioSource.h"

#include <fmt/format.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace gx {

// Voices and the system pointer are left out, so a copy starts silent and can't stop the
// original's sounds.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      loop(other.loop),
      playOnEnable(other.playOnEnable),
      volume(other.volume),
      pitch(other.pitch),
      spatialBlend(other.spatialBlend),
      minDistance(other.minDistance),
      maxDistance(other.maxDistance) {}

AudioSource::~AudioSource() { stop(); }

AudioSystem* AudioSource::audio() {
  if (!isActiveAndEnabled()) {
    Log::warn(fmt::format("sound on \"{}\" not played: its object or source is switched off", object().name()));
    return nullptr;
  }
  AudioSystem* sys = runtime().system<AudioSystem>();
  if (!sys) {
    static bool told = false;
    if (!told) Log::warn("sounds are not played: this run has no audio system");
    told = true;
  }
  return sys;
}

VoiceParams AudioSource::params(const Voice& v, const AudioSystem& sys) const {
  VoiceParams p;
  p.volume = volume * v.volumeScale;
  // A source at 1.2 under a mixer at 0.5 plays at 0.6.
  p.pitch = pitch * sys.mixer().pitch();
  // One-shots never loop, even on a looping source.
  p.loop = loop && !v.oneShot;
  // The blend acts as a switch: from 0.5 up the voice is fully 3D.
  p.spatial = spatialBlend >= 0.5f;
  p.position = lastPosition_;
  p.velocity = velocity_;
  p.minDistance = minDistance;
  p.maxDistance = maxDistance;
  return p;
}

void AudioSource::start(const std::shared_ptr<AudioClip>& c, bool oneShot, float volumeScale) {
  AudioSystem* sys = audio();
  if (!sys) return;
  // With nothing sounding the stored position may be stale, so it is taken afresh and the velocity
  // starts at zero.
  if (voices_.empty()) {
    lastPosition_ = transform().position();
    velocity_ = glm::vec3(0.f);
  }
  Voice v{kNoVoice, c, oneShot, volumeScale};
  const VoiceParams p = params(v, *sys);
  v.id = sys->backend().start(c, p);
  // Leaving here keeps a refused voice out of the record and the list.
  if (v.id == kNoVoice) return;
  sys->record(*this, c->name(), oneShot, p.volume, p.pitch);
  voices_.push_back(std::move(v));
  system_ = sys;
  sys->addSounding(*this);
}

void AudioSource::play() {
  if (!clip) {
    Log::warn(fmt::format("sound source on \"{}\" has no clip to play", object().name()));
    return;
  }
  // One clip at a time: playing again starts it over; the one-shots sounding go on.
  std::erase_if(voices_, [this](const Voice& v) {
    if (v.oneShot) return false;
    // Needs no null test, because voices exist only after start has set system_.
    system_->backend().stop(v.id);
    return true;
  });
  // With no one-shots left this also unregisters the source, so start begins from a fresh
  // position.
  if (voices_.empty()) stop();
  start(clip, false, 1.f);
}

void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot) {
    Log::warn(fmt::format("sound source on \"{}\" was given no clip to play once", object().name()));
    return;
  }
  start(oneShot, true, volumeScale);
}

void AudioSource::stop() {
  if (!system_) return;
  for (const auto& v : voices_) system_->backend().stop(v.id);
  voices_.clear();
  system_->forget(*this);
  system_ = nullptr;
}

bool AudioSource::isPlaying() const {
  if (!system_) return false;
  for (const auto& v : voices_) {
    // Asks the backend because a one-shot can run out while its entry is still listed.
    if (system_->backend().playing(v.id)) return true;
  }
  return false;
}

void AudioSource::onEnable() {
  // Testing the clip here avoids the warning play gives without one.
  if (playOnEnable && clip) play();
}

void AudioSource::onDisable() { stop(); }

}  // namespace gx
