#pragma once

#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace gx {

// No device: each voice is a clock that runs at its pitch and stops at the clip's end, so
// whatever waits for a sound to finish behaves as it would with speakers.
class NullAudioBackend : public AudioBackend {
 public:
  VoiceId start(const std::shared_ptr<AudioClip>& clip, const VoiceParams& params) override;
  void update(VoiceId voice, const VoiceParams& params) override;
  void stop(VoiceId voice) override;
  bool playing(VoiceId voice) const override;
  void setListener(const ListenerState&) override {}
  void advance(float seconds) override;
  const char* name() const override { return "null"; }

 private:
  struct Voice {
    std::shared_ptr<AudioClip> clip;
    VoiceParams params;
    double elapsed = 0.0;  // seconds into the clip at pitch 1
  };
  std::unordered_map<VoiceId, Voice> voices_;
  VoiceId next_ = 1;
};

}  // namespace gx
