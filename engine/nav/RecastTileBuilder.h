#pragma once

#include <string>
#include <vector>

#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavTiles.h"

namespace gx {

// Voxelises the geometry tile by tile with Recast and turns each tile into Detour data.
// Tiles are independent, so they are built on several threads.
class RecastTileBuilder {
 public:
  RecastTileBuilder(const NavGeometry& geometry, const NavBuildSettings& settings);

  // False (and why, in error) when not a single tile could be built.
  bool build(NavTiles& out, std::string* error);

 private:
  bool buildTile(int tx, int tz, NavTiles::Tile& out, std::string& error) const;
  void binTriangles();

  const NavGeometry& geometry_;
  NavBuildSettings settings_;
  glm::vec3 min_{0.f}, max_{0.f};
  int tilesX_ = 0, tilesZ_ = 0;
  int borderCells_ = 0;
  float tileWidth_ = 0.f;
  std::vector<std::vector<int>> tileTriangles_;  // triangle indices touching each tile's border-grown box
};

}  // namespace gx
