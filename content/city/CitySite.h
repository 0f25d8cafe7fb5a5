#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>

#include "content/city/CityConfig.h"
#include "content/city/CityPlan.h"
#include "engine/core/Random.h"

namespace gx {

// The plan being generated, with its config and its one random stream, and the ground
// questions every placement step asks (where is this spot, how high is the ground here, is
// this point free). The steps share one stream in a fixed order, which is what makes a seed
// replay the same city.
class CitySite {
 public:
  CitySite(CityPlan& plan, const CityConfig& config, Random& random)
      : plan(plan), config(config), random(random) {}

  CityPlan& plan;
  const CityConfig& config;
  Random& random;

  // Spots outside the grid are moved onto its nearest block, each with one warning, before
  // anything is placed.
  static void pullOntoGrid(CityConfig& config, int blocksPerSide);

  int spotBlock(const CityConfig::Spot& spot) const;
  // Where a footprint of `size` centred on the spot lands, kept inside the block's lot.
  PlanRect spotFootprint(const CityConfig::Spot& spot, glm::vec2 size) const;
  glm::vec2 spotPoint(const CityConfig::Spot& spot) const;

  // Outward normal of the lot edge nearest to the rectangle: the side that faces a street.
  static glm::vec2 frontOf(const PlanRect& footprint, const PlanRect& lot);
  static float yawOf(glm::vec2 direction);

  float groundHeight(glm::vec2 p) const;
  glm::vec3 onGround(glm::vec2 p) const { return {p.x, groundHeight(p), p.y}; }
  bool insideBuilding(glm::vec2 p, float margin = 0.f) const;
  bool insideLandmark(glm::vec2 p, float margin = 0.f) const;
  bool free(glm::vec2 p, float margin) const {
    return !insideBuilding(p, margin) && !insideLandmark(p, margin);
  }

  glm::vec2 randomPointIn(const PlanRect& rect, float inset = 0.f);
  // A point on the block's pavement, each strip chosen in proportion to its area.
  glm::vec2 randomPavementPoint(const CityPlan::Block& block, float inset = 0.5f);
  // A free point in the rectangle, or none after a few tries (a crowded lot simply gets less).
  bool randomFreePoint(const PlanRect& rect, float margin, glm::vec2& out);

  void reserve(std::string name, const PlanRect& area, int building = -1);

  // Gives a building its room, walls 0.3 m thick, and a doorway in the middle of its front.
  static void makeEnterable(CityPlan::Building& building, float roomHeight, float doorWidth);
};

}  // namespace gx
