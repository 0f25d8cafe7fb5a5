#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace gx {

// OpenAL Soft. Our world is left-handed (z forward) and OpenAL's right-handed, so every
// position, velocity and direction crosses over with z negated.
class OpenAlBackend : public AudioBackend {
 public:
  // The system's output. On a machine without sound hardware OpenAL's silent driver is
  // chosen before OpenAL first looks for devices (it reads that choice only once). Null when
  // nothing opens.
  static std::unique_ptr<OpenAlBackend> openDevice();
  // A device that mixes only when asked, into memory: deterministic, for tests.
  static std::unique_ptr<OpenAlBackend> openLoopback(int sampleRate);
  ~OpenAlBackend() override;

  VoiceId start(const std::shared_ptr<AudioClip>& clip, const VoiceParams& params) override;
  void update(VoiceId voice, const VoiceParams& params) override;
  void stop(VoiceId voice) override;
  bool playing(VoiceId voice) const override;
  void setListener(const ListenerState& listener) override;
  void advance(float seconds) override;
  const char* name() const override { return "openal"; }

  // Loopback devices only: mixes the next `frames` frames, interleaved stereo. Float, so
  // silence is exactly zero (16-bit output is dithered).
  std::vector<float> render(int frames);

 private:
  struct Impl;
  explicit OpenAlBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace gx
