/*
 * Turns an Ogg Vorbis stream in memory into a clip of interleaved 16-bit samples, with one decoder
 * call between checks of its input and its result.
 */
#include "engine/audio/OggReader.h"

#include <climits>
#include <cstdlib>
#include <vector>

#include "engine/audio/AudioClip.h"

// Debian's libstb already holds the decoder; we only need its declarations.
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace gx {

std::shared_ptr<AudioClip> OggReader::decode(std::span<const uint8_t> bytes, const std::string& name,
                                             std::string& error) {
  // The decoder takes the length as an int, which a larger size would not fit.
  if (bytes.size() > static_cast<size_t>(INT_MAX)) {
    error = "the file is too large";
    return nullptr;
  }
  int channels = 0;
  int rate = 0;
  short* output = nullptr;
  const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &output);
  if (frames <= 0 || !output) {
    std::free(output);
    error = "the Vorbis stream cannot be decoded";
    return nullptr;
  }
  // The decoder counts frames per channel, so 1000 stereo frames copy 2000 values. Its malloc'ed
  // buffer can then be freed before the channel check returns.
  std::vector<int16_t> samples(output, output + static_cast<size_t>(frames) * static_cast<size_t>(channels));
  std::free(output);
  if (channels != 1 && channels != 2) {
    error = "only mono and stereo play";
    return nullptr;
  }
  return std::make_shared<AudioClip>(name, rate, channels, std::move(samples));
}

}  // namespace gx
