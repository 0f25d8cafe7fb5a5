/*
 * Answers game queries on one loaded Detour mesh. The point queries build a filter from an area
 * mask, snap the given position to a polygon, and carry on from that polygon and the snapped
 * point. Failure comes back as an empty optional or a path with found false; only load() can give
 * a reason.
 */
#include "engine/nav/NavMesh.h"

#include "engine/core/Random.h"
#include "engine/nav/DetourMesh.h"

namespace gx {

namespace {
constexpr int kRandomAttempts = 64;
const glm::vec3 kSnap(DetourMesh::kSnapHorizontal, DetourMesh::kSnapVertical, DetourMesh::kSnapHorizontal);

// Detour draws random numbers through a plain function; the caller's generator is parked
// here for the length of one query.
thread_local Random* tRandom = nullptr;
float drawRandom() {
  // Detour wants [0, 1).
  float v = tRandom->value();
  // The replacement is the largest float below 1.
  return v >= 1.f ? 0.99999994f : v;
}
}  // namespace

float NavPath::length() const {
  float total = 0.f;
  for (size_t i = 1; i < corners.size(); ++i) total += glm::distance(corners[i - 1], corners[i]);
  return total;
}

// Private and called only by load(), which has ruled out null, so the queries use detour_
// unchecked.
NavMesh::NavMesh(std::unique_ptr<DetourMesh> detour) : detour_(std::move(detour)) {}
// Defined here because the header only forward-declares DetourMesh, and deleting it needs the full
// type.
NavMesh::~NavMesh() = default;

std::unique_ptr<NavMesh> NavMesh::load(NavTiles tiles, std::string* error) {
  auto detour = DetourMesh::create(std::move(tiles), error);
  if (!detour) return nullptr;
  return std::unique_ptr<NavMesh>(new NavMesh(std::move(detour)));
}

int NavMesh::tileCount() const { return detour_->tileCount(); }
int NavMesh::polyCount() const { return detour_->polyCount(); }

std::optional<glm::vec3> NavMesh::nearestPoint(glm::vec3 p, float radius, uint32_t areaMask) const {
  glm::vec3 nearest;
  dtQueryFilter f = DetourMesh::filter(areaMask);
  if (!detour_->nearestPoly(p, glm::vec3(radius), f, &nearest)) return std::nullopt;
  // The search reaches radius along each axis, so its corners lie farther out than radius. With
  // radius 4, a point 3 off in x and 4 off in z is 5 away and refused here.
  if (glm::distance(nearest, p) > radius) return std::nullopt;
  return nearest;
}

std::optional<NavArea> NavMesh::areaAt(glm::vec3 p, float radius) const {
  glm::vec3 nearest;
  dtQueryFilter f = DetourMesh::filter(kNavAllAreas);
  dtPolyRef ref = detour_->nearestPoly(p, glm::vec3(radius), f, &nearest);
  if (!ref || glm::distance(nearest, p) > radius) return std::nullopt;
  unsigned char area = 0;
  if (dtStatusFailed(detour_->mesh().getPolyArea(ref, &area))) return std::nullopt;
  return static_cast<NavArea>(area);
}

NavPath NavMesh::findPath(glm::vec3 from, glm::vec3 to, uint32_t areaMask) const {
  NavPath out;
  dtQueryFilter f = DetourMesh::filter(areaMask);
  glm::vec3 start, end;
  dtPolyRef startRef = detour_->nearestPoly(from, kSnap, f, &start);
  dtPolyRef endRef = detour_->nearestPoly(to, kSnap, f, &end);
  // From here the route runs between the snapped points, so its length leaves out the gap between
  // the caller's points and the mesh.
  if (!startRef || !endRef) return out;
  std::vector<dtPolyRef> polys;
  if (!detour_->planPath(startRef, endRef, start, end, f, polys)) return out;
  out.corners = detour_->corners(start, end, polys.data(), static_cast<int>(polys.size()));
  out.found = !out.corners.empty();
  return out;
}

std::optional<float> NavMesh::pathDistance(glm::vec3 from, glm::vec3 to, uint32_t areaMask) const {
  NavPath path = findPath(from, to, areaMask);
  if (!path.found) return std::nullopt;
  return path.length();
}

std::optional<glm::vec3> NavMesh::randomPoint(Random& random, uint32_t areaMask) const {
  dtQueryFilter f = DetourMesh::filter(areaMask);
  dtPolyRef ref = 0;
  glm::vec3 point;
  tRandom = &random;
  // Detour first picks a tile, whatever the mask, and fails when none of that tile's ground
  // passes; another draw usually finds some.
  dtStatus status = DT_FAILURE;
  // If one tile in four holds passing ground, 64 misses in a row have a chance of about 1 in 100
  // million. Each attempt draws from the caller's generator, so how far it advances depends on the
  // mesh and the mask.
  for (int attempt = 0; attempt < kRandomAttempts && (dtStatusFailed(status) || !ref); ++attempt) {
    status = detour_->query().findRandomPoint(&f, drawRandom, &ref, &point.x);
  }
  // Cleared before either return, so that no pointer to the caller's generator outlives the query.
  tRandom = nullptr;
  if (dtStatusFailed(status) || !ref) return std::nullopt;
  return point;
}

std::optional<glm::vec3> NavMesh::randomPointNear(glm::vec3 center, float radius, Random& random,
                                                  uint32_t areaMask) const {
  dtQueryFilter f = DetourMesh::filter(areaMask);
  glm::vec3 start;
  dtPolyRef startRef = detour_->nearestPoly(center, kSnap, f, &start);
  if (!startRef) return std::nullopt;
  dtPolyRef ref = 0;
  glm::vec3 point;
  tRandom = &random;
  // The search spreads from the start polygon through linked polygons that pass the filter, so
  // ground that is near but cut off is not drawn.
  dtStatus status = detour_->query().findRandomPointAroundCircle(startRef, &start.x, radius, &f, drawRandom, &ref,
                                                                 &point.x);
  tRandom = nullptr;
  if (dtStatusFailed(status) || !ref) return std::nullopt;
  return point;
}

}  // namespace gx
