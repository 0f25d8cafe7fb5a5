#pragma once

#include "content/cityscene/CitySceneContext.h"

namespace gx {

class World;

// The hand-placed places and the things the game's rules look for by tag: the gun shop and
// its wares, properties with their signs and locks, garages, save points, the TV, the hidden
// cassette, billboards, the park's Ferris wheel and dinosaur, the treasure targets, and the
// doors, fences, money, loose props and switches spread over the city.
class CityLandmarkBuilder {
 public:
  static void build(World& world, CitySceneContext& ctx);
  // Doors, fences, money and loose props: many small objects, a piece of their own.
  static void buildFittings(World& world, CitySceneContext& ctx);

 private:
  static void openGunShop(World& world, CitySceneContext& ctx, Object& root);
  static void placeProperties(World& world, CitySceneContext& ctx, Object& root);
  static void placeSmallLandmarks(World& world, CitySceneContext& ctx, Object& root);
  static void raiseDinosaur(World& world, CitySceneContext& ctx, Object& root);
};

}  // namespace gx
