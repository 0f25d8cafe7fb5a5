#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace gx {

class AudioClip;

// Ogg Vorbis, decoded whole at load (our clips are short; music loops are a few seconds).
class OggReader {
 public:
  // Null with `error` set when the stream cannot be decoded.
  static std::shared_ptr<AudioClip> decode(std::span<const uint8_t> bytes, const std::string& name,
                                           std::string& error);
};

}  // namespace gx
