#pragma once

namespace gx {

class World;

// The templates the population manager copies: a pedestrian and an officer from the cast,
// each with its behaviour, a navigation agent kept to the walkers' areas and a Culler on
// its view box; and the suits the pedestrians are dressed in.
class CityPeopleBuilder {
 public:
  static void build(World& world);
};

}  // namespace gx
