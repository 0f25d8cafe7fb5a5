#pragma once

namespace gx {

class World;

// The templates the population manager copies: a pedestrian and an officer from the cast,
// each with its behaviour and a navigation agent kept to the walkers' areas.
class CityPeopleBuilder {
 public:
  static void build(World& world);
};

}  // namespace gx
