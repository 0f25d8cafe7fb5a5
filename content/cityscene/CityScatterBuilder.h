#pragma once

#include "content/cityscene/CitySceneContext.h"

namespace gx {

class World;

// Trees, lamps, benches, litter, window props and street signs: one shared mesh per kind, so
// each kind is one instanced batch however many stand in the city, each on the plan's layer
// so the camera's per-layer distances thin them out with the quality level.
class CityScatterBuilder {
 public:
  static void build(World& world, CitySceneContext& ctx);
};

}  // namespace gx
