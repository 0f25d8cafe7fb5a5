#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/nav/NavArea.h"
#include "engine/nav/NavPath.h"
#include "engine/nav/NavTiles.h"

namespace gx {

class DetourMesh;
class Random;

// A baked, loaded nav mesh and the questions game code asks of it. Queries share one
// planner, so they are for the main thread.
class NavMesh {
 public:
  // Nothing, with the reason in error, when the tiles do not load.
  static std::unique_ptr<NavMesh> load(NavTiles tiles, std::string* error = nullptr);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  int tileCount() const;
  int polyCount() const;

  // The closest point of the mesh no further than radius from p (the on-mesh test).
  std::optional<glm::vec3> nearestPoint(glm::vec3 p, float radius, uint32_t areaMask = kNavAllAreas) const;
  // The area of the ground at p, if p is on the mesh (within radius).
  std::optional<NavArea> areaAt(glm::vec3 p, float radius = 0.5f) const;
  // End points may be up to 2 m off the mesh sideways and 4 m up or down.
  NavPath findPath(glm::vec3 from, glm::vec3 to, uint32_t areaMask = kNavAllAreas) const;
  std::optional<float> pathDistance(glm::vec3 from, glm::vec3 to, uint32_t areaMask = kNavAllAreas) const;
  // Drawn from random so that a seed replays it: every tile holding ground of the mask is
  // as likely, then by area within the tile. Nothing when no ground passes the mask.
  std::optional<glm::vec3> randomPoint(Random& random, uint32_t areaMask = kNavAllAreas) const;
  // A point reachable from center within radius of it, for short wandering hops.
  std::optional<glm::vec3> randomPointNear(glm::vec3 center, float radius, Random& random,
                                           uint32_t areaMask = kNavAllAreas) const;

  DetourMesh& detour() const { return *detour_; }

 private:
  explicit NavMesh(std::unique_ptr<DetourMesh> detour);

  std::unique_ptr<DetourMesh> detour_;
};

}  // namespace gx
