#pragma once

#include "content/cityscene/CitySceneContext.h"

namespace gx {

class World;

// Places under "Markers" that the population and traffic code find by name: the traffic
// loop as ordered trigger volumes tagged "CarNav" ("CarTargets/CarNav_0", "CarNav_1", …),
// walkers' targets, people and car spawns, idle people, shopkeepers and the player start.
class CityMarkerBuilder {
 public:
  static void build(World& world, CitySceneContext& ctx);
};

}  // namespace gx
