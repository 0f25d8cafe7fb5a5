#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "content/city/CityPlan.h"
#include "engine/nav/NavGeometry.h"
#include "engine/physics/TriangleMesh.h"

namespace gx {

// The plan's ground and walls as the bakers want them: walkable triangles with an area each
// for the nav mesh, and static colliders for physics.
class CityGeometry {
 public:
  struct SolidBox {
    CityPlan::Box box;
    std::string tag;  // "Ground" for the flat ground and kerbs; untagged walls and buildings
    int layer = CityPlan::kLayerDefault;
  };
  struct Collision {
    std::vector<SolidBox> boxes;
    TriangleMesh ground;  // the ground and the hill, one static mesh collider tagged "Ground"
  };

  // Who walks where: pedestrians keep to pavements and crossings, traffic to the road and the
  // crossings painted on it, and people who turn on the player go anywhere.
  static constexpr uint32_t kWalkerAreas = navAreaBit(NavArea::Pavement) | navAreaBit(NavArea::Crossing);
  static constexpr uint32_t kTrafficAreas = navAreaBit(NavArea::Road) | navAreaBit(NavArea::Crossing);

  // Roads, junctions and verges are Road or Grass; crossings are their own area so that
  // each block's pavement stays an island joined to the others only through them. Rooms are
  // Interior, laid over the lot's grass at the same height so that they win there.
  static NavGeometry navigation(const CityPlan& plan);
  static Collision collision(const CityPlan& plan);

  // Walls of an enterable building with its doorway left open, `height` tall.
  static std::vector<CityPlan::Box> walls(const CityPlan::Building& building, float height);
  // The carriageway between junctions with the crossings cut out.
  static std::vector<PlanRect> roadStretches(const CityPlan& plan);
};

}  // namespace gx
