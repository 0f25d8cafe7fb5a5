#pragma once

namespace gx {

class Object;
class World;

// The city's cars: the garage list (CarTemplates, for the director), the traffic's
// templates, and on every car spawn under "Markers/CarSpawns" the spawner that may place one
// when the scene starts — parked, or driving off to the spawn's "Target" in the traffic's
// own models. Every one of them can be driven.
class CityCarBuilder {
 public:
  static void build(World& world, Object& markers);
};

}  // namespace gx
