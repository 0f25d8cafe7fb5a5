#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gx::test {

// A RIFF WAVE image built in memory, so each reader test states the exact bytes it feeds.
inline void putU32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
inline void putU16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}

struct WavFormat {
  uint16_t format = 1;
  uint16_t channels = 1;
  uint32_t rate = 22050;
  uint16_t bits = 16;
};

inline std::vector<uint8_t> wavBytes(const WavFormat& s, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> b;
  // Byte by byte: GCC 12's optimiser takes a range insert into this vector for an overflow
  // (-Wstringop-overflow) in RelWithDebInfo builds.
  auto tag = [&b](const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(t[i]));
  };
  tag("RIFF");
  putU32(b, static_cast<uint32_t>(36 + data.size()));
  tag("WAVE");
  tag("fmt ");
  putU32(b, 16);
  putU16(b, s.format);
  putU16(b, s.channels);
  putU32(b, s.rate);
  putU32(b, s.rate * s.channels * s.bits / 8);
  putU16(b, static_cast<uint16_t>(s.channels * s.bits / 8));
  putU16(b, s.bits);
  tag("data");
  putU32(b, static_cast<uint32_t>(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

// 16-bit mono samples as little-endian bytes.
inline std::vector<uint8_t> pcm16(const std::vector<int16_t>& samples) {
  std::vector<uint8_t> b;
  for (int16_t s : samples) putU16(b, static_cast<uint16_t>(s));
  return b;
}

}  // namespace gx::test
