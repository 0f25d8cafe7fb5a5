/*
 * Mixes the input into a 64-bit state eight bytes at a time and folds the total length in at the
 * end.
 */
#include "engine/nav/NavHash.h"

#include <cstring>

namespace gx {

namespace {
constexpr uint64_t kMul = 0xff51afd7ed558ccdull;

uint64_t finalize(uint64_t h) {
  h ^= h >> 33;
  h *= kMul;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ull;
  h ^= h >> 33;
  return h;
}
}  // namespace

void NavHash::mix(uint64_t word) {
  state_ ^= finalize(word + 0x632be59bd9b4e019ull);
  state_ = (state_ << 27 | state_ >> 37) * 0x9e3779b97f4a7c15ull + 0x52dce729ull;
}

// The tail is padded per call, so splitting the same bytes over several calls at a place that is
// no multiple of eight gives another hash.
void NavHash::add(const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    mix(word);
  }
  if (i < size) {
    // The tail is padded with its own length so that "ab" and "ab\0" differ.
    uint64_t word = static_cast<uint64_t>(size - i) << 56;
    std::memcpy(&word, bytes + i, size - i);
    mix(word);
  }
  length_ += size;
}

uint64_t NavHash::value() const { return finalize(state_ ^ length_); }

}  // namespace gx
