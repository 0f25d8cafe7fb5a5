#include "bench/nav/CityGrid.h"

namespace gx::bench {

namespace {
// A solid building: walls and roof nobody walks on, standing on the pavement.
void addBuilding(NavGeometry& g, glm::vec3 lo, glm::vec3 hi) {
  const glm::vec3 c[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z},
                          {lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
  const int faces[5][4] = {{4, 7, 6, 5}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
  for (const auto& f : faces) {
    g.addTriangle(c[f[0]], c[f[1]], c[f[2]], NavArea::NotWalkable);
    g.addTriangle(c[f[0]], c[f[2]], c[f[3]], NavArea::NotWalkable);
  }
}
}  // namespace

NavGeometry cityGrid(float size, float blockPitch, float roadWidth) {
  NavGeometry g;
  const int blocks = static_cast<int>(size / blockPitch);
  const float block = blockPitch - roadWidth;
  const float crossing = 4.f;
  // Roads first, as one strip per row and column, so the crossings painted later win.
  for (int i = 0; i < blocks; ++i) {
    const float r = static_cast<float>(i) * blockPitch + block;
    g.addQuad(0, r, size, r + roadWidth, 0, NavArea::Road);
    g.addQuad(r, 0, r + roadWidth, size, 0, NavArea::Road);
  }
  for (int bz = 0; bz < blocks; ++bz) {
    for (int bx = 0; bx < blocks; ++bx) {
      const float x = static_cast<float>(bx) * blockPitch, z = static_cast<float>(bz) * blockPitch;
      const bool park = (bx * 7 + bz * 3) % 11 == 0;
      g.addQuad(x, z, x + block, z + block, 0, park ? NavArea::Grass : NavArea::Pavement);
      if (!park) addBuilding(g, {x + 6, 0, z + 6}, {x + block - 6, 12.f + static_cast<float>((bx + bz) % 4) * 6.f, z + block - 6});
      // Crossings over the road east of the block and over the road north of it.
      g.addQuad(x + block, z + block - crossing - 1, x + blockPitch, z + block - 1, 0, NavArea::Crossing);
      g.addQuad(x + block - crossing - 1, z + block, x + block - 1, z + blockPitch, 0, NavArea::Crossing);
    }
  }
  return g;
}

}  // namespace gx::bench
