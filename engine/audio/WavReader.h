#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace gx {

class AudioClip;

// RIFF WAVE in integer PCM (8, 16, 24, 32 bits) or 32-bit float, mono or stereo, brought
// to 16 bits. Our generated sounds are 16-bit mono; the rest is what other tools write.
class WavReader {
 public:
  // Null with `error` set when the file cannot be used.
  static std::shared_ptr<AudioClip> decode(std::span<const uint8_t> bytes, const std::string& name,
                                           std::string& error);
};

}  // namespace gx
