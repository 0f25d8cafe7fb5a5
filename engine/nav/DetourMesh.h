#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/nav/NavTiles.h"

namespace gx {

// The Detour side of a nav mesh, kept out of the public headers: the tiles' bytes, the
// dtNavMesh that reads them in place, and a query object for planning on it.
class DetourMesh {
 public:
  // How far from the mesh a path's end points and a destination may be and still count.
  static constexpr float kSnapHorizontal = 2.f;
  static constexpr float kSnapVertical = 4.f;
  static constexpr int kMaxPathPolys = 4096;
  // A* on a street grid meets many routes of equal length and opens most polygons between
  // the ends; this covers the whole of a 600 m city.
  static constexpr int kSearchNodes = 16384;

  // Nothing, with the reason in error, when the tiles do not load.
  static std::unique_ptr<DetourMesh> create(NavTiles tiles, std::string* error);
  ~DetourMesh();
  DetourMesh(const DetourMesh&) = delete;
  DetourMesh& operator=(const DetourMesh&) = delete;

  dtNavMesh& mesh() { return *mesh_; }
  const dtNavMeshQuery& query() const { return *query_; }
  int tileCount() const { return static_cast<int>(tiles_.tiles.size()); }
  int polyCount() const { return polys_; }

  static dtQueryFilter filter(uint32_t areaMask);
  // The nearest polygon within the box around p, or 0.
  dtPolyRef nearestPoly(glm::vec3 p, glm::vec3 halfExtents, const dtQueryFilter& filter, glm::vec3* nearest) const;
  // A complete polygon corridor between two polygons; false when only part of the way exists.
  bool planPath(dtPolyRef startRef, dtPolyRef endRef, glm::vec3 start, glm::vec3 end, const dtQueryFilter& filter,
                std::vector<dtPolyRef>& path) const;
  // Corners of the shortest line through the corridor from start to end.
  std::vector<glm::vec3> corners(glm::vec3 start, glm::vec3 end, const dtPolyRef* path, int count) const;
  float pathLength(glm::vec3 start, glm::vec3 end, const dtPolyRef* path, int count) const;
  // Where a path through `ref` starts or ends for p (p itself when it lies over the polygon);
  // false for a polygon that is no longer there.
  bool clampToPoly(dtPolyRef ref, glm::vec3 p, glm::vec3& out) const;
  glm::vec3 closestPointOnPoly(dtPolyRef ref, glm::vec3 p) const;
  glm::vec3 polyCentre(dtPolyRef ref) const;

 private:
  DetourMesh() = default;

  NavTiles tiles_;
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  int polys_ = 0;
};

}  // namespace gx
