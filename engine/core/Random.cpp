#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace gx {

namespace {

// 24 bits: every value maps to a distinct float, and 2^24 - 1 maps to exactly 1.
constexpr uint64_t kUnitSteps = (uint64_t{1} << 24) - 1;

uint64_t splitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}

}  // namespace

Random::Random(uint64_t seed) {
  reseed(seed);
}

void Random::reseed(uint64_t seed) {
  seed_ = seed;
  // splitmix64 never yields four zero words in a row, so xoshiro cannot start stuck at zero.
  uint64_t x = seed;
  for (uint64_t& word : state_) word = splitMix64(x);
}

uint64_t Random::next() {
  // xoshiro256**
  const uint64_t result = rotl(state_[1] * 5, 7) * 9;
  const uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = rotl(state_[3], 45);
  return result;
}

float Random::value() {
  const uint64_t steps = next() >> 40;
  return static_cast<float>(steps) / static_cast<float>(kUnitSteps);
}

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint64_t span =
      static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - static_cast<int64_t>(minInclusive));
  // Draws below 2^64 mod span would make the low results more likely; throw them away.
  const uint64_t threshold = (0 - span) % span;
  uint64_t r = next();
  while (r < threshold) r = next();
  return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(r % span));
}

float Random::range(float minInclusive, float maxInclusive) {
  // Double keeps the span finite for any pair of floats. One operation per statement, so no
  // compiler fuses them into a multiply-add that would round differently on another CPU.
  const double t = value();
  const double span = static_cast<double>(maxInclusive) - static_cast<double>(minInclusive);
  const double offset = span * t;
  const double sum = static_cast<double>(minInclusive) + offset;
  const float lo = std::min(minInclusive, maxInclusive);
  const float hi = std::max(minInclusive, maxInclusive);
  return std::clamp(static_cast<float>(sum), lo, hi);
}

int64_t Random::signedUnit() {
  // Odd integers in [-kUnitSteps, kUnitSteps]: a symmetric grid, so the shapes are not lopsided.
  return 2 * static_cast<int64_t>(next() >> 40) - static_cast<int64_t>(kUnitSteps);
}

// The shapes are drawn by rejection on an integer grid: the inside test is exact integer
// arithmetic, so it cannot come out differently between platforms.
glm::vec2 Random::insideUnitCircle() {
  constexpr int64_t kRadiusSq = static_cast<int64_t>(kUnitSteps * kUnitSteps);
  for (;;) {
    const int64_t x = signedUnit();
    const int64_t y = signedUnit();
    if (x * x + y * y <= kRadiusSq) {
      return glm::vec2(static_cast<float>(x) / static_cast<float>(kUnitSteps),
                       static_cast<float>(y) / static_cast<float>(kUnitSteps));
    }
  }
}

glm::vec3 Random::insideUnitSphere() {
  constexpr int64_t kRadiusSq = static_cast<int64_t>(kUnitSteps * kUnitSteps);
  for (;;) {
    const int64_t x = signedUnit();
    const int64_t y = signedUnit();
    const int64_t z = signedUnit();
    if (x * x + y * y + z * z <= kRadiusSq) {
      return glm::vec3(static_cast<float>(x) / static_cast<float>(kUnitSteps),
                       static_cast<float>(y) / static_cast<float>(kUnitSteps),
                       static_cast<float>(z) / static_cast<float>(kUnitSteps));
    }
  }
}

glm::vec3 Random::onUnitSphere() {
  constexpr int64_t kRadiusSq = static_cast<int64_t>(kUnitSteps * kUnitSteps);
  // Points too near the centre give a poorly defined direction after rounding.
  constexpr int64_t kMinSq = kRadiusSq / 10000;
  for (;;) {
    const int64_t x = signedUnit();
    const int64_t y = signedUnit();
    const int64_t z = signedUnit();
    const int64_t lenSq = x * x + y * y + z * z;
    if (lenSq <= kRadiusSq && lenSq >= kMinSq) {
      // lenSq < 2^53, so it converts exactly; sqrt and division are correctly rounded.
      const double len = std::sqrt(static_cast<double>(lenSq));
      return glm::vec3(static_cast<float>(static_cast<double>(x) / len),
                       static_cast<float>(static_cast<double>(y) / len),
                       static_cast<float>(static_cast<double>(z) / len));
    }
  }
}

}  // namespace gx
