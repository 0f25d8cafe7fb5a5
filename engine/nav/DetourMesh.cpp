/*
 * Loads prebuilt navigation tiles into a Detour mesh and answers questions about it. create checks
 * every tile header, sizes the polygon references, then adds the tiles and starts the query
 * object; on failure it returns null and fills in the error text if one was asked for. A path
 * search usually runs nearestPoly for both ends, planPath for the chain of polygons, then corners
 * or pathLength along it. Polygon references belong to this mesh, and 0 means no polygon.
 */
#include "engine/nav/DetourMesh.h"

#include <DetourCommon.h>

#include <algorithm>
#include <bit>
#include <fmt/format.h>
#include <glm/geometric.hpp>

namespace gx {

namespace {
// Detour's poly refs are 32 bits here; at least 10 of them must stay for the salt.
constexpr int kRefBitsForTilesAndPolys = 22;

// Bits needed to number count items: 5 rounds up to 8, and 7 fits in 3 bits. A single item would
// need 0 bits, which is raised to 1.
int bitsFor(unsigned count) { return std::max(1, static_cast<int>(std::bit_width(std::bit_ceil(std::max(count, 1u)) - 1))); }
}  // namespace

std::unique_ptr<DetourMesh> DetourMesh::create(NavTiles tiles, std::string* error) {
  auto fail = [&](std::string why) -> std::unique_ptr<DetourMesh> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  if (tiles.tiles.empty()) return fail("no tiles");
  unsigned maxPolys = 1;
  for (const NavTiles::Tile& t : tiles.tiles) {
    // The size is checked first, as the header is read straight out of these bytes.
    if (t.data.size() < sizeof(dtMeshHeader)) return fail(fmt::format("tile {},{} is too short", t.x, t.z));
    const auto* header = reinterpret_cast<const dtMeshHeader*>(t.data.data());
    if (header->magic != DT_NAVMESH_MAGIC || header->version != DT_NAVMESH_VERSION) {
      return fail(fmt::format("tile {},{} is not Detour tile data", t.x, t.z));
    }
    maxPolys = std::max(maxPolys, static_cast<unsigned>(header->polyCount));
  }
  const int tileBits = bitsFor(static_cast<unsigned>(tiles.tiles.size()));
  const int polyBits = bitsFor(maxPolys);
  // For example, 100 tiles take 7 bits and 5000 polygons 13, which fits with 20; 600 tiles take 10
  // and make 23, which is refused. The largest tile sets the polygon bits for all of them.
  if (tileBits + polyBits > kRefBitsForTilesAndPolys) {
    return fail(fmt::format("{} tiles of up to {} polygons need {} bits of a polygon reference, more than {}; use "
                            "larger tiles or a smaller area",
                            tiles.tiles.size(), maxPolys, tileBits + polyBits, kRefBitsForTilesAndPolys));
  }

  std::unique_ptr<DetourMesh> m(new DetourMesh());
  // The tiles move to their final home before they are added, because the mesh keeps pointers into
  // their bytes. tiles_ must not be changed or resized after that.
  m->tiles_ = std::move(tiles);
  m->mesh_ = dtAllocNavMesh();
  m->query_ = dtAllocNavMeshQuery();
  // From here on a failed return destroys m, which frees whatever was allocated; Detour's free
  // functions accept null.
  if (!m->mesh_ || !m->query_) return fail("out of memory");
  dtNavMeshParams params{};
  dtVcopy(params.orig, &m->tiles_.origin.x);
  params.tileWidth = m->tiles_.tileWidth;
  // Tiles are square, so the one width serves both sides.
  params.tileHeight = m->tiles_.tileWidth;
  params.maxTiles = 1 << tileBits;
  params.maxPolys = 1 << polyBits;
  if (dtStatusFailed(m->mesh_->init(&params))) return fail("Detour refused the mesh parameters");
  for (NavTiles::Tile& t : m->tiles_.tiles) {
    // The bytes stay ours (no DT_TILE_FREE_DATA): Detour reads and links them in place.
    if (dtStatusFailed(m->mesh_->addTile(t.data.data(), static_cast<int>(t.data.size()), 0, 0, nullptr))) {
      return fail(fmt::format("tile {},{} did not load", t.x, t.z));
    }
    m->polys_ += reinterpret_cast<const dtMeshHeader*>(t.data.data())->polyCount;
  }
  if (dtStatusFailed(m->query_->init(m->mesh_, kSearchNodes))) return fail("the query did not start");
  return m;
}

DetourMesh::~DetourMesh() {
  // The query points at the mesh, so it is freed first.
  dtFreeNavMeshQuery(query_);
  // Tiles hold no freeing flag, so the mesh leaves our bytes alone.
  dtFreeNavMesh(mesh_);
}

dtQueryFilter DetourMesh::filter(uint32_t areaMask) {
  dtQueryFilter f;
  // Detour keeps 16 flag bits per polygon, so higher mask bits are dropped. A polygon passes if it
  // shares at least one bit with the mask; a mask of 0 lets none through.
  f.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffffu));
  f.setExcludeFlags(0);
  return f;
}

dtPolyRef DetourMesh::nearestPoly(glm::vec3 p, glm::vec3 halfExtents, const dtQueryFilter& filter,
                                  glm::vec3* nearest) const {
  dtPolyRef ref = 0;
  glm::vec3 point(0.f);
  if (dtStatusFailed(query_->findNearestPoly(&p.x, &halfExtents.x, &filter, &ref, &point.x))) return 0;
  // Detour reports success even when the box holds no polygon, leaving ref at 0; nearest is then
  // left untouched.
  if (ref && nearest) *nearest = point;
  return ref;
}

bool DetourMesh::planPath(dtPolyRef startRef, dtPolyRef endRef, glm::vec3 start, glm::vec3 end,
                          const dtQueryFilter& filter, std::vector<dtPolyRef>& path) const {
  // Detour writes into the full-size buffer, which is then cut to the number of polygons found.
  path.resize(kMaxPathPolys);
  int count = 0;
  dtStatus status = query_->findPath(startRef, endRef, &start.x, &end.x, &filter, path.data(), &count, kMaxPathPolys);
  path.resize(static_cast<size_t>(std::max(count, 0)));
  // When the goal cannot be reached, Detour still succeeds with a path to the closest polygon it
  // found. That counts as failure here, though path keeps those polygons.
  return dtStatusSucceed(status) && !(status & DT_PARTIAL_RESULT) && count > 0 && path.back() == endRef;
}

std::vector<glm::vec3> DetourMesh::corners(glm::vec3 start, glm::vec3 end, const dtPolyRef* path, int count) const {
  // The two extra slots leave room for the start and end points, and keep out[0] valid when count
  // is 0.
  std::vector<glm::vec3> out(static_cast<size_t>(count) + 2);
  int n = 0;
  query_->findStraightPath(&start.x, &end.x, path, count, &out[0].x, nullptr, nullptr, &n, static_cast<int>(out.size()));
  // If Detour rejects the input, n is 0 and the result is empty.
  out.resize(static_cast<size_t>(n));
  return out;
}

float DetourMesh::pathLength(glm::vec3 start, glm::vec3 end, const dtPolyRef* path, int count) const {
  std::vector<glm::vec3> points = corners(start, end, path, count);
  float length = 0.f;
  // With fewer than two corners the length is 0, so 0 can also mean that no corners were found.
  for (size_t i = 1; i < points.size(); ++i) length += glm::distance(points[i - 1], points[i]);
  return length;
}

bool DetourMesh::clampToPoly(dtPolyRef ref, glm::vec3 p, glm::vec3& out) const {
  // A point already over the polygon keeps its position, height included; one outside moves to the
  // nearest edge.
  return dtStatusSucceed(query_->closestPointOnPolyBoundary(ref, &p.x, &out.x));
}

glm::vec3 DetourMesh::closestPointOnPoly(dtPolyRef ref, glm::vec3 p) const {
  // Starting from p means a bad reference gives the point back unchanged. Unlike clampToPoly, a
  // hit takes its height from the mesh surface.
  glm::vec3 out = p;
  query_->closestPointOnPoly(ref, &p.x, &out.x, nullptr);
  return out;
}

glm::vec3 DetourMesh::polyCentre(dtPolyRef ref) const {
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  glm::vec3 centre(0.f);
  // A stale or invalid reference gives the world origin.
  if (dtStatusFailed(mesh_->getTileAndPolyByRef(ref, &tile, &poly)) || poly->vertCount == 0) return centre;
  for (int i = 0; i < poly->vertCount; ++i) {
    // Vertices are packed as three floats each, so polygon index 4 starts at float 12. The result
    // is the plain average of the corners, not weighted by area.
    const float* v = &tile->verts[poly->verts[i] * 3];
    centre += glm::vec3(v[0], v[1], v[2]);
  }
  return centre / static_cast<float>(poly->vertCount);
}

}  // namespace gx
