#pragma once

namespace gx {

class Object;
class World;

// The city's cars: the car templates, and on every car spawn under "Markers/CarSpawns" the
// spawner that may place one when the scene starts — parked, or driving off to the spawn's
// "Target" in the traffic's own models.
class CityCarBuilder {
 public:
  static void build(World& world, Object& markers);
};

}  // namespace gx
