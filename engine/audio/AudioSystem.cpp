/*
 * Keeps a list of the sources that have voices and serves it in two steps a frame. beginFrame lets
 * the backend move on and drops voices that have ended; endFrame hands the remaining voices, then
 * the listener, their new positions and velocities. Sources and listeners are held by raw pointer,
 * so each must be taken out with forget before it dies. The history of plays is kept apart from
 * this and outlives the voices.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace gx {

namespace {
// A step of no time gives zero velocity instead of a division by zero; 2 units in 0.5 s give 4
// units per second.
glm::vec3 velocityOver(glm::vec3 from, glm::vec3 to, float dt) { return dt > 0.f ? (to - from) / dt : glm::vec3(0.f); }
}  // namespace

AudioSystem::AudioSystem(Runtime& runtime, std::unique_ptr<AudioBackend> backend)
    : runtime_(runtime), backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()) {
  runtime_.console().addState("audio", [this] { return state(); });
}

AudioSystem::~AudioSystem() {
  // Sources and listeners can outlive the system, so their pointers back to it are cleared here
  // rather than left dangling.
  for (AudioSource* s : sounding_) {
    s->voices_.clear();
    s->system_ = nullptr;
  }
  for (AudioListener* l : listeners_) l->system_ = nullptr;
}

std::unique_ptr<AudioBackend> AudioSystem::chooseBackend(bool headless) {
  if (!headless) {
    if (auto device = OpenAlBackend::openDevice()) return device;
    Log::warn("sounds are silent: no sound device");
  }
  return std::make_unique<NullAudioBackend>();
}

void AudioSystem::record(const AudioSource& source, const std::string& clip, bool oneShot, float volume, float pitch) {
  PlayRecord r;
  r.clip = clip;
  // The name is copied, so the history can still print it when the object is gone.
  r.sourceName = source.object().name();
  r.source.reset(&source.object());
  r.oneShot = oneShot;
  r.loop = !oneShot && source.loop;
  r.volume = volume;
  r.pitch = pitch;
  r.time = runtime_.time().time();
  plays_.push_back(std::move(r));
  ++playCount_;
  // Trimmed after each push, so the history never exceeds kHistory. playCount_ goes on counting:
  // after 501 plays it is 501 while 500 records remain.
  if (plays_.size() > kHistory) plays_.pop_front();
}

void AudioSystem::addSounding(AudioSource& source) {
  // A source must be listed once only: on a second visit in endFrame its last position would
  // already be the current one and its velocity would come out as zero.
  if (std::find(sounding_.begin(), sounding_.end(), &source) == sounding_.end()) sounding_.push_back(&source);
}

void AudioSystem::forget(AudioSource& source) { std::erase(sounding_, &source); }

void AudioSystem::addListener(AudioListener& listener) {
  // Adding a listener again moves it to the back, the place syncListener reads, so the latest one
  // added is heard.
  std::erase(listeners_, &listener);
  listeners_.push_back(&listener);
  listener.lastPosition_ = listener.transform().position();
  listener.moved_ = false;
}

void AudioSystem::forget(AudioListener& listener) { std::erase(listeners_, &listener); }

void AudioSystem::beginFrame() {
  // Sound runs on real time: a paused game still lets a click finish, and slow motion is
  // heard through the mixer's pitch, not the time scale.
  backend_->advance(runtime_.time().unscaledDeltaTime());
  for (size_t i = 0; i < sounding_.size();) {
    AudioSource& s = *sounding_[i];
    std::erase_if(s.voices_, [this](const AudioSource::Voice& v) { return !backend_->playing(v.id); });
    if (s.voices_.empty()) {
      s.system_ = nullptr;
      // The last entry fills the gap, so i stays put and the moved source is checked next.
      sounding_[i] = sounding_.back();
      sounding_.pop_back();
    } else {
      ++i;
    }
  }
}

void AudioSystem::endFrame() {
  const float dt = runtime_.time().deltaTime();
  for (AudioSource* s : sounding_) {
    const glm::vec3 p = s->transform().position();
    s->velocity_ = velocityOver(s->lastPosition_, p, dt);
    s->lastPosition_ = p;
    for (const auto& v : s->voices_) backend_->update(v.id, s->params(v, *this));
  }
  syncListener(dt);
}

void AudioSystem::syncListener(float dt) {
  if (listeners_.empty()) return;
  AudioListener& l = *listeners_.back();
  const Transform& t = l.transform();
  ListenerState state;
  state.position = t.position();
  state.velocity = l.moved_ ? velocityOver(l.lastPosition_, state.position, dt) : glm::vec3(0.f);
  state.forward = t.forward();
  state.up = t.up();
  l.lastPosition_ = state.position;
  l.moved_ = true;
  backend_->setListener(state);
}

nlohmann::json AudioSystem::state() const {
  nlohmann::json playing = nlohmann::json::array();
  for (const AudioSource* s : sounding_) {
    for (const auto& v : s->voices_) {
      // A voice can end after the last beginFrame and still be listed, so the backend is asked
      // again.
      if (!backend_->playing(v.id)) continue;
      playing.push_back({{"source", s->object().name()},
                         {"clip", v.clip->name()},
                         {"oneShot", v.oneShot},
                         {"loop", !v.oneShot && s->loop}});
    }
  }
  nlohmann::json recent = nlohmann::json::array();
  // The comparison keeps the unsigned subtraction from wrapping: 25 plays start at index 5, 12
  // plays at 0.
  const size_t from = plays_.size() > kRecentInState ? plays_.size() - kRecentInState : 0;
  for (size_t i = from; i < plays_.size(); ++i) {
    const PlayRecord& r = plays_[i];
    recent.push_back({{"clip", r.clip},
                      {"source", r.sourceName},
                      {"oneShot", r.oneShot},
                      {"volume", r.volume},
                      {"pitch", r.pitch},
                      {"time", r.time}});
  }
  return {{"backend", backend_->name()}, {"MyPitch", mixer_.pitch()}, {"playing", playing}, {"recent", recent}};
}

}  // namespace gx
