#pragma once

#include "content/cityscene/CitySceneContext.h"

namespace gx {

class Object;
class World;

// The park's Ferris wheel: base, frame and a rim whose cabins are objects of their own, so
// the rim can turn while they hang level; a ride camera in the first cabin; and the platform
// volume where the ride is offered.
class CityFerrisWheel {
 public:
  static void raise(World& world, CitySceneContext& ctx, Object& root);
};

}  // namespace gx
