#pragma once

#include <cstdint>

// One quality's drawing distances for the main camera, in metres: `all` for every layer,
// then the small-detail layers, from the furniture seen furthest to the litter seen least.
struct CustomCulling {
  int32_t all = 0;
  int32_t lowest = 0;
  int32_t medium = 0;
  int32_t high = 0;
};
