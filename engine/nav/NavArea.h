#pragma once

#include <cstdint>

namespace gx {

// What a piece of ground is for. Where two surfaces meet at the same height the higher
// value wins, which is why a crossing painted over a road comes out as crossing.
enum class NavArea : uint8_t {
  NotWalkable = 0,  // solid, but nobody walks on it (walls, roofs, props)
  Road = 1,
  Pavement = 2,
  Grass = 3,
  Crossing = 4,
  Interior = 5,
};

inline constexpr int kNavAreaCount = 6;

// Area masks: one bit per area, so "every area" is all bits set.
inline constexpr uint32_t navAreaBit(NavArea area) { return 1u << static_cast<uint32_t>(area); }
inline constexpr uint32_t kNavAllAreas = 0xffffffffu;

}  // namespace gx
