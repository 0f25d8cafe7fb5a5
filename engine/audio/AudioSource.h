#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace gx {

class AudioClip;
class AudioSystem;

// A sound emitter on an object. Its clip plays one at a time (play restarts it); one-shots
// play over it and over each other. It follows its object each frame when 3D.
class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  bool playOnEnable = false;
  float volume = 1.f;
  float pitch = 1.f;
  // 0: 2D, straight to the ears; 1: 3D, placed in the world. OpenAL cannot blend the two, so
  // below 0.5 it is 2D and from 0.5 on 3D.
  float spatialBlend = 0.f;
  float minDistance = 1.f;
  float maxDistance = 500.f;

  AudioSource() = default;
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  void play();
  void stop();
  void playOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.f);
  // Its clip or any one-shot is still sounding.
  bool isPlaying() const;

  void onEnable() override;
  void onDisable() override;

 private:
  friend class AudioSystem;
  struct Voice {
    VoiceId id = kNoVoice;
    std::shared_ptr<AudioClip> clip;
    bool oneShot = false;
    float volumeScale = 1.f;
  };

  AudioSystem* audio();
  void start(const std::shared_ptr<AudioClip>& c, bool oneShot, float volumeScale);
  VoiceParams params(const Voice& v, const AudioSystem& sys) const;

  std::vector<Voice> voices_;
  // Set exactly while voices sound, so a source never holds on to a system that has gone.
  AudioSystem* system_ = nullptr;
  glm::vec3 lastPosition_{0.f};
  glm::vec3 velocity_{0.f};
};

}  // namespace gx
