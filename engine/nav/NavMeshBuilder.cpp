/*
 * Turns geometry and settings into a loaded NavMesh, by building tiles or by reading them from a
 * cache file. buildTiles() checks the input and runs the tile builder; build() loads its result
 * directly, while bake() puts the cache around the same step. In bake() an unusable cache leads to
 * a fresh build, and a failed cache write costs only a warning, as the tiles are still in memory.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <chrono>
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshCache.h"
#include "engine/nav/RecastTileBuilder.h"

namespace gx {

namespace {
std::string settingsProblem(const NavBuildSettings& s) {
  // Written as !(x > 0) instead of x <= 0 so that NaN, which fails every such comparison, is
  // refused too.
  if (!(s.cellSize > 0.f) || !(s.cellHeight > 0.f)) return "cell sizes must be above zero";
  if (!(s.agentHeight > 0.f) || s.agentRadius < 0.f || s.agentMaxClimb < 0.f) return "the agent's size is not valid";
  if (s.tileSize < 8 || s.tileSize > 1024) return fmt::format("tile size {} is outside 8..1024 cells", s.tileSize);
  return {};
}
}  // namespace

bool NavMeshBuilder::buildTiles(const NavGeometry& geometry, NavTiles& tiles, std::string* error) const {
  // This has to pass before RecastTileBuilder is constructed: its constructor reads the first
  // vertex and follows the indices without checks.
  std::string problem = geometry.problem();
  if (problem.empty()) problem = settingsProblem(settings_);
  if (!problem.empty()) {
    if (error) *error = problem;
    return false;
  }
  RecastTileBuilder builder(geometry, settings_);
  return builder.build(tiles, error);
}

std::unique_ptr<NavMesh> NavMeshBuilder::build(const NavGeometry& geometry, std::string* error) const {
  NavTiles tiles;
  if (!buildTiles(geometry, tiles, error)) return nullptr;
  return NavMesh::load(std::move(tiles), error);
}

NavMeshBuilder::Result NavMeshBuilder::bake(const NavGeometry& geometry, const std::filesystem::path& cacheFile,
                                            bool forceRebuild) const {
  Result result;
  NavMeshCache cache(cacheFile);
  // Needed even with forceRebuild, because the new tiles are written under this key.
  const uint64_t key = NavMeshCache::key(geometry, settings_);
  if (!forceRebuild) {
    NavTiles tiles;
    std::string why;
    switch (cache.read(key, tiles, &why)) {
      case NavMeshCache::Outcome::Loaded:
        // Bytes that match their checksum can still be refused by Detour. The reason then replaces
        // why, and the bake below runs as for a damaged file.
        result.mesh = NavMesh::load(std::move(tiles), &why);
        if (result.mesh) {
          result.fromCache = true;
          return result;
        }
        Log::warn(fmt::format("nav mesh cache {} is damaged ({}); baking it again", cacheFile.string(), why));
        break;
      case NavMeshCache::Outcome::Damaged:
        Log::warn(fmt::format("nav mesh cache {} is damaged ({}); baking it again", cacheFile.string(), why));
        break;
      case NavMeshCache::Outcome::Stale:
        Log::info(fmt::format("nav mesh cache {} is for other geometry or settings; baking", cacheFile.string()));
        break;
      case NavMeshCache::Outcome::Missing:
        break;
    }
  }

  const auto start = std::chrono::steady_clock::now();
  NavTiles tiles;
  std::string error;
  if (!buildTiles(geometry, tiles, &error)) {
    Log::error(fmt::format("nav mesh not baked: {}", error));
    return result;
  }
  // The cache gets the bytes before Detour starts linking them in place.
  std::string writeError;
  if (!cache.write(key, tiles, &writeError)) {
    Log::warn(fmt::format("nav mesh cache {} not written: {}", cacheFile.string(), writeError));
  }
  result.mesh = NavMesh::load(std::move(tiles), &error);
  if (!result.mesh) {
    Log::error(fmt::format("nav mesh not loaded: {}", error));
    return result;
  }
  // The time covers the build, the cache write and the load.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  Log::info(fmt::format("nav mesh baked: {} tiles, {} polygons in {:.2f} s", result.mesh->tileCount(),
                        result.mesh->polyCount(), seconds));
  return result;
}

}  // namespace gx
