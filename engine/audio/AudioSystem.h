#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/PlayRecord.h"
#include "engine/core/System.h"

namespace gx {

class AudioListener;
class AudioSource;
class Runtime;

// Runs the sources on a backend: clocks advance at the start of a frame, positions, pitch and
// volume are handed over at its end. Every sound that starts is recorded, whichever backend
// plays it, so tests and the console can tell what the player would have heard.
class AudioSystem : public System {
 public:
  static constexpr size_t kHistory = 500;
  static constexpr size_t kRecentInState = 20;

  AudioSystem(Runtime& runtime, std::unique_ptr<AudioBackend> backend);
  ~AudioSystem() override;

  // Silent in headless runs and wherever no device opens; OpenAL otherwise.
  static std::unique_ptr<AudioBackend> chooseBackend(bool headless);

  AudioMixer& mixer() { return mixer_; }
  const AudioMixer& mixer() const { return mixer_; }
  AudioBackend& backend() { return *backend_; }
  // Oldest first, the last kHistory plays.
  const std::deque<PlayRecord>& plays() const { return plays_; }
  // How many sounds have started since the system began: a reader that remembers it knows
  // which of `plays()` are new to it.
  uint64_t playCount() const { return playCount_; }
  nlohmann::json state() const;

  void beginFrame() override;
  void endFrame() override;

 private:
  friend class AudioSource;
  friend class AudioListener;

  void record(const AudioSource& source, const std::string& clip, bool oneShot, float volume, float pitch);
  void addSounding(AudioSource& source);
  void forget(AudioSource& source);
  void addListener(AudioListener& listener);
  void forget(AudioListener& listener);
  void syncListener(float dt);

  Runtime& runtime_;
  std::unique_ptr<AudioBackend> backend_;
  AudioMixer mixer_;
  std::deque<PlayRecord> plays_;
  uint64_t playCount_ = 0;
  std::vector<AudioSource*> sounding_;
  std::vector<AudioListener*> listeners_;
};

}  // namespace gx
