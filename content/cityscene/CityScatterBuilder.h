#pragma once

#include "content/cityscene/CitySceneContext.h"

namespace gx {

class World;

// Trees, lamps and benches (copies of the cast's), litter, window props and street signs:
// each kind shares one mesh, so it is one instanced batch however many stand in the city,
// and sits on the plan's layer so the camera's per-layer distances thin it out.
class CityScatterBuilder {
 public:
  static void build(World& world, CitySceneContext& ctx);
};

}  // namespace gx
