#pragma once

#include <array>
#include <cstdint>

#include <glm/glm.hpp>

namespace gx {

// The only source of randomness in the game. Everything here is integer arithmetic or single
// correctly rounded float operations, so a logged seed replays the same run on any platform
// and compiler; that is why no std distribution is used.
class Random {
 public:
  explicit Random(uint64_t seed);

  uint64_t seed() const { return seed_; }
  void reseed(uint64_t seed);

  uint64_t next();
  float value();  // [0, 1], both ends reachable
  // [minInclusive, maxExclusive), uniform; minInclusive when the range is empty.
  int range(int minInclusive, int maxExclusive);
  // [minInclusive, maxInclusive]; with the bounds swapped it still lands between them.
  float range(float minInclusive, float maxInclusive);

  glm::vec2 insideUnitCircle();
  glm::vec3 insideUnitSphere();
  glm::vec3 onUnitSphere();

 private:
  int64_t signedUnit();

  uint64_t seed_ = 0;
  std::array<uint64_t, 4> state_{};
};

}  // namespace gx
