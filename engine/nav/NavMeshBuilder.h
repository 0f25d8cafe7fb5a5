#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"

namespace gx {

// Bakes nav meshes. With a cache file a bake of unchanged geometry and settings is a load;
// anything else, a damaged file included, is baked afresh and written back.
class NavMeshBuilder {
 public:
  struct Result {
    std::unique_ptr<NavMesh> mesh;  // null when the geometry could not be baked (logged)
    bool fromCache = false;
  };

  explicit NavMeshBuilder(NavBuildSettings settings = {}) : settings_(settings) {}
  const NavBuildSettings& settings() const { return settings_; }

  // Nothing, with the reason in error, when the geometry cannot be baked.
  std::unique_ptr<NavMesh> build(const NavGeometry& geometry, std::string* error = nullptr) const;
  // forceRebuild skips reading the cache, but still writes it.
  Result bake(const NavGeometry& geometry, const std::filesystem::path& cacheFile, bool forceRebuild = false) const;

 private:
  bool buildTiles(const NavGeometry& geometry, NavTiles& tiles, std::string* error) const;

  NavBuildSettings settings_;
};

}  // namespace gx
