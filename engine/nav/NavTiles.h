#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace gx {

// A baked nav mesh as plain bytes: what the builder makes, the cache stores and Detour
// loads. Tiles without any walkable ground are left out.
struct NavTiles {
  struct Tile {
    int x = 0, z = 0;
    std::vector<unsigned char> data;  // one Detour tile, as dtCreateNavMeshData made it
  };

  glm::vec3 origin{0.f};
  float tileWidth = 0.f;  // m, tiles are square
  std::vector<Tile> tiles;
};

}  // namespace gx
