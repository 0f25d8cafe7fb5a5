/*
 * Stands in for a sound device with a map of voices: start adds an entry, advance moves its clock
 * and erases it at the end, and playing only asks whether the entry is still there.
 */
#include "engine/audio/NullAudioBackend.h"

#include <cmath>

#include "engine/audio/AudioClip.h"

namespace gx {

VoiceId NullAudioBackend::start(const std::shared_ptr<AudioClip>& clip, const VoiceParams& params) {
  if (!clip || clip->frames() == 0) return kNoVoice;
  VoiceId id = next_++;
  if (next_ == kNoVoice) next_ = 1;
  voices_[id] = Voice{clip, params, 0.0};
  return id;
}

void NullAudioBackend::update(VoiceId voice, const VoiceParams& params) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.params = params;
}

void NullAudioBackend::stop(VoiceId voice) { voices_.erase(voice); }

bool NullAudioBackend::playing(VoiceId voice) const { return voices_.count(voice) != 0; }

void NullAudioBackend::advance(float seconds) {
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    v.elapsed += static_cast<double>(seconds) * static_cast<double>(v.params.pitch);
    const double length = v.clip->length();
    if (v.params.loop) {
      // The overshoot is kept, so a loop stays in time: 2.5 s into a 2 s clip goes on at 0.5 s.
      v.elapsed = std::fmod(v.elapsed, length);
      ++it;
    } else if (v.elapsed >= length) {
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace gx
