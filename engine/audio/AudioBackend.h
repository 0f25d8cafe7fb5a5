#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>

namespace gx {

class AudioClip;

using VoiceId = uint32_t;
constexpr VoiceId kNoVoice = 0;

// What one playing clip sounds like this frame. Pitch already includes the mixer's.
struct VoiceParams {
  float volume = 1.f;
  float pitch = 1.f;
  bool loop = false;
  bool spatial = false;  // 3D: placed in the world; else straight to the ears
  glm::vec3 position{0.f};
  glm::vec3 velocity{0.f};
  float minDistance = 1.f;
  float maxDistance = 500.f;
};

struct ListenerState {
  glm::vec3 position{0.f};
  glm::vec3 velocity{0.f};
  glm::vec3 forward{0.f, 0.f, 1.f};
  glm::vec3 up{0.f, 1.f, 0.f};
};

// Where voices sound: a real device, or nowhere. A voice is one clip playing once or in a
// loop; it ends by itself when a one-shot clip runs out.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // kNoVoice when the voice cannot start (out of voices, empty clip).
  virtual VoiceId start(const std::shared_ptr<AudioClip>& clip, const VoiceParams& params) = 0;
  virtual void update(VoiceId voice, const VoiceParams& params) = 0;
  virtual void stop(VoiceId voice) = 0;
  virtual bool playing(VoiceId voice) const = 0;
  virtual void setListener(const ListenerState& listener) = 0;
  // Real time has passed; voices that ran out are let go.
  virtual void advance(float seconds) = 0;
  virtual const char* name() const = 0;
};

}  // namespace gx
