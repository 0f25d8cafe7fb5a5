/*
 * Places config spots on the block grid and answers where, how high and how free a point is while
 * the plan is being filled in. Answers reflect the plan at the time of the call: spot and height
 * queries need the blocks, and the free-point search avoids only buildings and reservations
 * already added. The random helpers draw from the shared stream, so one extra or skipped draw
 * changes what later steps get.
 */
#include "content/city/CitySite.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Log.h"

namespace gx {

// Rewrites the config in place: on a 4x4 grid, a spot asking for (5, -1) becomes (3, 0). A new
// kind of spot needs its own call below.
void CitySite::pullOntoGrid(CityConfig& config, int blocksPerSide) {
  const int last = blocksPerSide - 1;
  auto pull = [&](glm::ivec2& block, const std::string& what) {
    const glm::ivec2 on = glm::clamp(block, glm::ivec2(0), glm::ivec2(last));
    if (on == block) return;
    Log::warn(fmt::format("city: {} asks for block ({}, {}) outside the {}x{} grid; using ({}, {})", what,
                          block.x, block.y, blocksPerSide, blocksPerSide, on.x, on.y));
    block = on;
  };
  pull(config.park.block, "park");
  pull(config.ferrisWheel.block, "Ferris wheel");
  pull(config.dinosaur.block, "dinosaur statue");
  pull(config.hill.block, "hill");
  pull(config.gunShop.block, "gun shop");
  pull(config.tv.block, "tv");
  pull(config.cassette.block, "cassette");
  pull(config.playerStartBlock, "player start");
  for (CityConfig::Property& p : config.properties) pull(p.spot.block, "property " + p.name);
  for (CityConfig::Garage& g : config.garages) pull(g.spot.block, fmt::format("garage {}", g.id));
  for (size_t k = 0; k < config.savePoints.size(); ++k)
    pull(config.savePoints[k].block, fmt::format("save point {}", k));
}

int CitySite::spotBlock(const CityConfig::Spot& spot) const {
  const int last = plan.blocksPerSide - 1;
  return plan.blockIndex(glm::clamp(spot.block, glm::ivec2(0), glm::ivec2(last)));
}

// `at` is a fraction of the lot on each axis: (0.25, 0.5) on a 40 x 20 m lot is 10 m east and 10 m
// north of its south-west corner.
glm::vec2 CitySite::spotPoint(const CityConfig::Spot& spot) const {
  const PlanRect& lot = plan.blocks[static_cast<size_t>(spotBlock(spot))].lot;
  return lot.min + glm::clamp(spot.at, glm::vec2(0.f), glm::vec2(1.f)) * lot.size();
}

PlanRect CitySite::spotFootprint(const CityConfig::Spot& spot, glm::vec2 size) const {
  const PlanRect& lot = plan.blocks[static_cast<size_t>(spotBlock(spot))].lot;
  // The size is capped at the lot first, or the clamp below would get a lower bound above its
  // upper one. In a lot from 0 to 40, a 10 m wide footprint at fraction 0 has its centre moved
  // from 0 to 5.
  const glm::vec2 half = glm::min(size, lot.size()) * 0.5f;
  const glm::vec2 centre = glm::clamp(spotPoint(spot), lot.min + half, lot.max - half);
  return {centre - half, centre + half};
}

glm::vec2 CitySite::frontOf(const PlanRect& footprint, const PlanRect& lot) {
  const float south = footprint.min.y - lot.min.y;
  const float north = lot.max.y - footprint.max.y;
  const float west = footprint.min.x - lot.min.x;
  const float east = lot.max.x - footprint.max.x;
  // Ties go to south, north, west, then east. Testing for equality works because `nearest` is a
  // copy of one of the four.
  const float nearest = std::min({south, north, west, east});
  if (nearest == south) return {0.f, -1.f};
  if (nearest == north) return {0.f, 1.f};
  if (nearest == west) return {-1.f, 0.f};
  return {1.f, 0.f};
}

// The swapped atan2 arguments measure the angle from north: (0, 1) gives 0 and (1, 0) gives 90.
float CitySite::yawOf(glm::vec2 direction) { return glm::degrees(std::atan2(direction.x, direction.y)); }

float CitySite::groundHeight(glm::vec2 p) const {
  for (const CityPlan::Block& block : plan.blocks) {
    if (!block.outer.contains(p)) continue;
    if (block.lot.contains(p)) return block.role == CityPlan::BlockRole::Hill ? plan.hill.heightAt(p) : 0.f;
    return block.kerbHeight;
  }
  return 0.f;
}

bool CitySite::insideBuilding(glm::vec2 p, float margin) const {
  return std::any_of(plan.buildings.begin(), plan.buildings.end(),
                     [&](const CityPlan::Building& b) { return b.footprint.contains(p, margin); });
}

bool CitySite::insideLandmark(glm::vec2 p, float margin) const {
  return std::any_of(plan.landmarkAreas.begin(), plan.landmarkAreas.end(),
                     [&](const CityPlan::LandmarkArea& a) { return a.area.contains(p, margin); });
}

glm::vec2 CitySite::randomPointIn(const PlanRect& rect, float inset) {
  const PlanRect r = rect.shrunk(std::min(inset, std::min(rect.size().x, rect.size().y) * 0.5f));
  return {random.range(r.min.x, r.max.x), random.range(r.min.y, r.max.y)};
}

glm::vec2 CitySite::randomPavementPoint(const CityPlan::Block& block, float inset) {
  float total = 0.f;
  for (const PlanRect& strip : block.pavement) total += strip.area();
  // The loop walks the strips and subtracts each area passed: with areas 30, 10, 30 and 10, a pick
  // of 35 passes the first and lands in the second with 5 left.
  float pick = random.range(0.f, total);
  for (const PlanRect& strip : block.pavement) {
    if (pick <= strip.area()) return randomPointIn(strip, inset);
    pick -= strip.area();
  }
  // Catches a remainder that rounding leaves past the last strip; the block needs at least one
  // strip.
  return randomPointIn(block.pavement.back(), inset);
}

bool CitySite::randomFreePoint(const PlanRect& rect, float margin, glm::vec2& out) {
  constexpr int kTries = 16;
  // `out` is left alone when every try fails, but the tries still use up random draws.
  for (int i = 0; i < kTries; ++i) {
    const glm::vec2 p = randomPointIn(rect, margin);
    if (free(p, margin)) {
      out = p;
      return true;
    }
  }
  return false;
}

void CitySite::reserve(std::string name, const PlanRect& area, int building) {
  plan.landmarkAreas.push_back({std::move(name), area, building});
}

void CitySite::makeEnterable(CityPlan::Building& building, float roomHeight, float doorWidth) {
  constexpr float kWall = 0.3f;
  const glm::vec2 centre = building.footprint.centre();
  const glm::vec2 size = building.footprint.size();
  building.interior = true;
  building.room = {{centre.x, roomHeight * 0.5f, centre.y},
                   {size.x - 2.f * kWall, roomHeight, size.y - 2.f * kWall}};
  // `front` is a unit vector along one axis, so only that axis moves: a 10 x 8 m footprint facing
  // north gets its door 4 m north of the centre.
  const glm::vec2 door = centre + building.front * size * 0.5f;
  building.door = {door.x, 0.f, door.y};
  building.doorWidth = doorWidth;
}

}  // namespace gx
