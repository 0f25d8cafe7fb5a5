/*
 * Reads two grids of the plan: the hill's height samples, blended between the four around a point,
 * and the row-major block index, each with a fallback value outside its grid.
 */
#include "content/city/CityPlan.h"

#include <algorithm>
#include <cmath>

namespace gx {

float CityPlan::Hill::heightAt(glm::vec2 p) const {
  if (columns < 2 || rows < 2 || !area.contains(p)) return 0.f;
  const glm::vec2 cell = area.size() / glm::vec2(columns - 1, rows - 1);
  const glm::vec2 g = (p - area.min) / cell;
  // Stopping one short of the last column keeps `cx + 1` inside the row: with 5 columns, a point
  // on the east edge has g.x = 4, so cx = 3 and fx = 1.
  const int cx = std::clamp(static_cast<int>(std::floor(g.x)), 0, columns - 2);
  const int cz = std::clamp(static_cast<int>(std::floor(g.y)), 0, rows - 2);
  const float fx = std::clamp(g.x - static_cast<float>(cx), 0.f, 1.f);
  const float fz = std::clamp(g.y - static_cast<float>(cz), 0.f, 1.f);
  auto h = [&](int x, int z) { return heights[static_cast<size_t>(z * columns + x)]; };
  const float south = h(cx, cz) + (h(cx + 1, cz) - h(cx, cz)) * fx;
  const float north = h(cx, cz + 1) + (h(cx + 1, cz + 1) - h(cx, cz + 1)) * fx;
  return south + (north - south) * fz;
}

// With 4 blocks per side, (1, 2) gives 2 * 4 + 1 = 9.
int CityPlan::blockIndex(glm::ivec2 grid) const {
  if (grid.x < 0 || grid.y < 0 || grid.x >= blocksPerSide || grid.y >= blocksPerSide) return -1;
  return grid.y * blocksPerSide + grid.x;
}

}  // namespace gx
