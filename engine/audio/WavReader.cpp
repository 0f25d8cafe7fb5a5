/*
 * Reads a WAVE file in three steps: walk the chunks to the format and the samples, check that the
 * format can be played, then bring each sample to 16 bits through toShort. The read helpers check
 * no bounds, so decode has to make sure the bytes exist before it calls them. A refusal returns
 * null with its reason in error.
 */
#include "engine/audio/WavReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fmt/format.h>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace gx {

namespace {
constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

uint32_t readU32(std::span<const uint8_t> b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t readU16(std::span<const uint8_t> b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

// Samples are little-endian, so the top 16 bits of a wider integer are its last two bytes: offset
// 1 for 24 bits, offset 2 for 32. The lower bits are dropped without rounding.
int16_t toShort(std::span<const uint8_t> b, size_t at, int bits, bool isFloat) {
  if (isFloat) {
    uint32_t raw = readU32(b, at);
    float f;
    std::memcpy(&f, &raw, sizeof f);
    // clamp would let a NaN through to lround, so samples that are not finite become silence.
    if (!std::isfinite(f)) return 0;
    return static_cast<int16_t>(std::lround(std::clamp(f, -1.f, 1.f) * 32767.f));
  }
  switch (bits) {
    case 8:
      // 8-bit samples are unsigned with silence at 128: 0 becomes -32768 and 255 becomes 32512.
      return static_cast<int16_t>((int(b[at]) - 128) * 256);
    case 16:
      return static_cast<int16_t>(readU16(b, at));
    case 24:
      return static_cast<int16_t>(readU16(b, at + 1));
    default:
      return static_cast<int16_t>(readU16(b, at + 2));
  }
}

struct Format {
  uint16_t tag = 0;
  int channels = 0;
  int sampleRate = 0;
  int bits = 0;
};
}  // namespace

std::shared_ptr<AudioClip> WavReader::decode(std::span<const uint8_t> bytes, const std::string& name,
                                             std::string& error) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    error = "not a RIFF WAVE file";
    return nullptr;
  }
  Format f;
  bool haveFormat = false;
  std::span<const uint8_t> data;
  bool haveData = false;
  size_t at = 12;
  // Each pass needs a whole 8-byte chunk header. A 5-byte chunk at 12 puts the next one at 12 + 8
  // + 5 + 1 = 26.
  while (at + 8 <= bytes.size()) {
    const uint8_t* id = bytes.data() + at;
    const size_t declared = readU32(bytes, at + 4);
    const size_t body = at + 8;
    // The loop condition keeps body within the file, so the subtraction cannot wrap.
    const size_t available = std::min(declared, bytes.size() - body);
    if (std::memcmp(id, "fmt ", 4) == 0) {
      if (available < 16) {
        error = "its format chunk is cut short";
        return nullptr;
      }
      f.tag = readU16(bytes, body);
      f.channels = readU16(bytes, body + 2);
      f.sampleRate = static_cast<int>(readU32(bytes, body + 4));
      f.bits = readU16(bytes, body + 14);
      // The extensible format keeps its real tag in the first two bytes of the sub-format, 24
      // bytes into the chunk, hence the 26.
      if (f.tag == kFormatExtensible && available >= 26) f.tag = readU16(bytes, body + 24);
      haveFormat = true;
    } else if (std::memcmp(id, "data", 4) == 0) {
      if (available < declared) {
        Log::warn(fmt::format("sound \"{}\": the file ends {} bytes into a {}-byte sample block; playing what is there",
                              name, available, declared));
      }
      data = bytes.subspan(body, available);
      haveData = true;
      break;
    }
    // Chunks are padded to an even length.
    at = body + declared + (declared & 1);
  }
  if (!haveFormat) {
    error = "it has no format chunk";
    return nullptr;
  }
  if (!haveData) {
    error = "it has no sample data";
    return nullptr;
  }
  const bool isFloat = f.tag == kFormatFloat;
  const bool bitsOk = isFloat ? f.bits == 32 : (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
  if ((f.tag != kFormatPcm && !isFloat) || !bitsOk) {
    error = fmt::format("its encoding (format {}, {} bits) is not one we play", f.tag, f.bits);
    return nullptr;
  }
  if (f.channels != 1 && f.channels != 2) {
    error = fmt::format("it has {} channels; only mono and stereo play", f.channels);
    return nullptr;
  }
  // A rate too big for an int has turned negative in the cast and fails the lower limit.
  if (f.sampleRate < 1000 || f.sampleRate > 192000) {
    error = fmt::format("its sample rate {} Hz is out of range", f.sampleRate);
    return nullptr;
  }
  // The checks above leave 1 to 8 bytes here, never zero. A partial frame at the end is dropped:
  // 10 bytes of 16-bit stereo make 2 frames.
  const size_t bytesPerFrame = static_cast<size_t>(f.bits / 8 * f.channels);
  const size_t frames = data.size() / bytesPerFrame;
  if (frames == 0) {
    error = "it holds no whole sample frame";
    return nullptr;
  }
  std::vector<int16_t> samples(frames * static_cast<size_t>(f.channels));
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = toShort(data, i * static_cast<size_t>(f.bits / 8), f.bits, isFloat);
  return std::make_shared<AudioClip>(name, f.sampleRate, f.channels, std::move(samples));
}

}  // namespace gx
