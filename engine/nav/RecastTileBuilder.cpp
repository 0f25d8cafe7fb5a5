/*
 * Cuts the bounds of the geometry into square tiles and runs Recast's voxel pipeline on each to
 * get Detour tile bytes. The constructor sizes the grid and bins triangles by tile; build() then
 * lets several threads take tile numbers from a shared counter and gathers the tiles that hold
 * data. buildTile() reads the members without a lock, which works because they stay unchanged
 * during the build and its Recast objects are local. A tile without walkable ground counts as
 * success with no bytes.
 */
#include "engine/nav/RecastTileBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <fmt/format.h>
#include <glm/common.hpp>
#include <memory>
#include <mutex>
#include <thread>

namespace gx {

namespace {

// Recast's build steps report through a context; ours keeps the last error for the log.
class ErrorContext : public rcContext {
 public:
  // Logging has to be on, as rcContext otherwise drops messages before they reach doLog().
  ErrorContext() : rcContext(true) {}
  std::string lastError;

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR) lastError.assign(msg, static_cast<size_t>(len));
  }
};

// Turns a Recast free function into a deleter type, so that each early return in buildTile()
// releases what it holds.
template <class T, void (*Free)(T*)>
struct RecastDeleter {
  void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastDeleter<rcHeightfield, rcFreeHeightField>>;
using Compact = std::unique_ptr<rcCompactHeightfield, RecastDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using Contours = std::unique_ptr<rcContourSet, RecastDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastDeleter<rcPolyMesh, rcFreePolyMesh>>;
using Detail = std::unique_ptr<rcPolyMeshDetail, RecastDeleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

int threadCount(int requested, int jobs) {
  // hardware_concurrency() may return 0, which becomes 1 here. The limit of 8 applies to the
  // automatic choice, not to a requested count.
  int n = requested > 0 ? requested : static_cast<int>(std::min(8u, std::max(1u, std::thread::hardware_concurrency())));
  // More threads than tiles would sit idle: 8 threads for 3 tiles become 3.
  return std::max(1, std::min(n, jobs));
}

}  // namespace

RecastTileBuilder::RecastTileBuilder(const NavGeometry& geometry, const NavBuildSettings& settings)
    : geometry_(geometry), settings_(settings) {
  // Reads the first vertex, so the geometry must not be empty.
  rcCalcBounds(&geometry_.vertices[0].x, static_cast<int>(geometry_.vertices.size()), &min_.x, &max_.x);
  tileWidth_ = static_cast<float>(settings_.tileSize) * settings_.cellSize;
  // With 64 cells of 0.25 a tile is 16 wide, and ground 40 wide needs ceil(2.5) = 3 tiles. The max
  // keeps one tile when the extent is zero.
  tilesX_ = std::max(1, static_cast<int>(std::ceil((max_.x - min_.x) / tileWidth_)));
  tilesZ_ = std::max(1, static_cast<int>(std::ceil((max_.z - min_.z) / tileWidth_)));
  // Each tile is built with a margin of its neighbours' ground, so that erosion does not treat the
  // tile's edge as the end of the floor. Radius 0.6 with cells of 0.25 gives 3 + 3 = 6 cells.
  borderCells_ = static_cast<int>(std::ceil(settings_.agentRadius / settings_.cellSize)) + 3;
  binTriangles();
}

void RecastTileBuilder::binTriangles() {
  tileTriangles_.assign(static_cast<size_t>(tilesX_ * tilesZ_), {});
  const float border = static_cast<float>(borderCells_) * settings_.cellSize;
  auto tileOf = [&](float v, float origin, int count) {
    // The border can push a value outside the grid, and a vertex on the far bound can land one
    // past the last tile; the clamp brings both back in.
    return std::clamp(static_cast<int>(std::floor((v - origin) / tileWidth_)), 0, count - 1);
  };
  for (size_t t = 0; t < geometry_.triangleCount(); ++t) {
    glm::vec3 lo(INFINITY), hi(-INFINITY);
    for (int k = 0; k < 3; ++k) {
      const glm::vec3& v = geometry_.vertices[geometry_.indices[t * 3 + static_cast<size_t>(k)]];
      lo = glm::min(lo, v);
      hi = glm::max(hi, v);
    }
    // Widening by the border lists a triangle in each tile whose margin its bounding box may
    // touch. With origin 0, tiles of 16 and a border of 1.5, one from x = 14 to 15 spans 12.5 to
    // 16.5 and goes to tiles 0 and 1.
    int x0 = tileOf(lo.x - border, min_.x, tilesX_), x1 = tileOf(hi.x + border, min_.x, tilesX_);
    int z0 = tileOf(lo.z - border, min_.z, tilesZ_), z1 = tileOf(hi.z + border, min_.z, tilesZ_);
    for (int z = z0; z <= z1; ++z) {
      for (int x = x0; x <= x1; ++x) tileTriangles_[static_cast<size_t>(z * tilesX_ + x)].push_back(static_cast<int>(t));
    }
  }
}

bool RecastTileBuilder::build(NavTiles& out, std::string* error) {
  out.origin = min_;
  out.tileWidth = tileWidth_;
  out.tiles.clear();

  const int jobs = tilesX_ * tilesZ_;
  // Sized before the threads start and never grown, so each worker writes its own element without
  // a lock, and the output order does not depend on timing.
  std::vector<NavTiles::Tile> built(static_cast<size_t>(jobs));
  std::atomic<int> next{0};
  std::mutex errorMutex;
  std::string firstError;
  auto worker = [&] {
    for (int i = next++; i < jobs; i = next++) {
      std::string tileError;
      // Tile numbers run along x first: with 5 tiles in x, number 7 is tile 2,1. A failure does
      // not stop the other tiles, and the first one reported is kept.
      if (!buildTile(i % tilesX_, i / tilesX_, built[static_cast<size_t>(i)], tileError)) {
        std::lock_guard lock(errorMutex);
        if (firstError.empty()) firstError = std::move(tileError);
      }
    }
  };
  std::vector<std::thread> threads;
  const int n = threadCount(settings_.threads, jobs);
  // Counts from 1 because the calling thread works as well.
  for (int i = 1; i < n; ++i) threads.emplace_back(worker);
  worker();
  // The workers refer to locals of this function, so all must have finished before the results are
  // read.
  for (auto& t : threads) t.join();

  for (auto& tile : built) {
    if (!tile.data.empty()) out.tiles.push_back(std::move(tile));
  }
  // At this point out already holds the tiles that succeeded, so callers must check the result
  // before using it.
  if (!firstError.empty()) {
    if (error) *error = firstError;
    return false;
  }
  if (out.tiles.empty()) {
    if (error) *error = "no walkable ground in the geometry";
    return false;
  }
  return true;
}

bool RecastTileBuilder::buildTile(int tx, int tz, NavTiles::Tile& out, std::string& error) const {
  const std::vector<int>& tris = tileTriangles_[static_cast<size_t>(tz * tilesX_ + tx)];
  if (tris.empty()) return true;
  const NavBuildSettings& s = settings_;
  ErrorContext ctx;

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Height and radius round up and climb rounds down, so rounding to cells never makes the agent
  // fit more easily. With cells 0.5 high, a height of 1.75 becomes 4 cells and a climb of 0.75
  // becomes 1.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(12.f / s.cellSize);
  cfg.maxSimplificationError = 1.3f;
  // Areas become cell counts: 2 with cells of 0.25 is 2 / 0.0625 = 32 cells.
  cfg.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
  cfg.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (s.cellSize * s.cellSize));
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.tileSize = s.tileSize;
  cfg.borderSize = borderCells_;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.width;
  cfg.detailSampleDist = s.cellSize * 6.f;
  cfg.detailSampleMaxError = s.cellHeight;

  // Every tile takes the height range of the whole geometry, so that height cells count from the
  // same base in neighbouring tiles.
  float tileMin[3] = {min_.x + static_cast<float>(tx) * tileWidth_, min_.y, min_.z + static_cast<float>(tz) * tileWidth_};
  float tileMax[3] = {tileMin[0] + tileWidth_, max_.y, tileMin[2] + tileWidth_};
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  rcVcopy(cfg.bmin, tileMin);
  rcVcopy(cfg.bmax, tileMax);
  cfg.bmin[0] -= border;
  cfg.bmin[2] -= border;
  cfg.bmax[0] += border;
  cfg.bmax[2] += border;

  auto fail = [&](const char* step) {
    error = fmt::format("tile {},{}: {} failed{}{}", tx, tz, step, ctx.lastError.empty() ? "" : ": ", ctx.lastError);
    return false;
  };

  Heightfield solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    return fail("heightfield");
  }
  std::vector<float> verts;
  std::vector<int> idx;
  std::vector<unsigned char> areas;
  verts.reserve(tris.size() * 9);
  // Corners are copied per triangle, so idx simply runs 0, 1, 2 and on, and areas stays in step
  // with the triangles.
  for (int t : tris) {
    for (int k = 0; k < 3; ++k) {
      const glm::vec3& v = geometry_.vertices[geometry_.indices[static_cast<size_t>(t) * 3 + static_cast<size_t>(k)]];
      verts.insert(verts.end(), {v.x, v.y, v.z});
      idx.push_back(static_cast<int>(idx.size()));
    }
    areas.push_back(static_cast<unsigned char>(geometry_.areas[static_cast<size_t>(t)]));
  }
  const int nv = static_cast<int>(verts.size() / 3), nt = static_cast<int>(areas.size());
  // Steep faces are never walked, whatever area the scene gave them.
  rcClearUnwalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), nv, idx.data(), nt, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts.data(), nv, idx.data(), areas.data(), nt, *solid, cfg.walkableClimb)) {
    return fail("rasterising");
  }
  // The order matters: this filter can make low obstacles walkable, and the next two can then rule
  // spans out again.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  Compact chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
    return fail("compact heightfield");
  }
  // The compact form replaces the solid one, so its memory is freed before the later steps
  // allocate theirs.
  solid.reset();
  // Blockers are carved before erosion so that agents keep their radius off them too.
  for (const NavGeometry::Blocker& b : geometry_.blockers) {
    // Height is not compared here, because rcMarkBoxArea() limits the box in y itself.
    if (b.max.x < cfg.bmin[0] || b.min.x > cfg.bmax[0] || b.max.z < cfg.bmin[2] || b.min.z > cfg.bmax[2]) continue;
    rcMarkBoxArea(&ctx, &b.min.x, &b.max.x, RC_NULL_AREA, *chf);
  }
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("erosion");
  // rcBuildRegions() grows its regions from this field, so it must come first and after the last
  // change to the walkable area.
  if (!rcBuildDistanceField(&ctx, *chf)) return fail("distance field");
  // Cells in the border get regions that the contours leave out, so polygons cover the tile proper
  // and not its margin.
  if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("regions");

  Contours cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
    return fail("contours");
  }
  if (cset->nconts == 0) return true;
  PolyMesh pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return fail("poly mesh");
  Detail dmesh(rcAllocPolyMeshDetail());
  if (!dmesh ||
      !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
    return fail("detail mesh");
  }
  if (pmesh->npolys == 0) return true;
  // Polygons refer to vertices by 16-bit index, which bounds how many a tile can hold.
  if (cfg.maxVertsPerPoly > DT_VERTS_PER_POLYGON || pmesh->nverts >= 0xffff) return fail("vertex limits");

  // A polygon's flags are its area's bit, so an agent's area mask is the Detour include mask.
  for (int i = 0; i < pmesh->npolys; ++i) {
    // Area 3, for example, gives flag 8. The flags have 16 bits, so areas must stay below 16.
    pmesh->flags[i] = static_cast<unsigned short>(1u << pmesh->areas[i]);
  }

  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  // These three are in world units, unlike the cell counts in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  params.tileX = tx;
  params.tileY = tz;
  params.tileLayer = 0;
  // Recast has taken the border off these bounds again; cfg.bmin and cfg.bmax still include it.
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) return fail("tile data");
  out.x = tx;
  out.z = tz;
  // Detour allocated the buffer, so it is copied out and returned through dtFree().
  out.data.assign(data, data + size);
  dtFree(data);
  return true;
}

}  // namespace gx
