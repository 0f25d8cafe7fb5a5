/*
 * Tests a generated plan against its own geometry and against the config, and returns one sentence
 * for each broken rule, so an empty list means that every check passed. The checks append to one
 * shared list, and a failure in one does not stop the next. They use the block and building
 * numbers stored in the plan as indices, so the block grid has to be filled before the call. Most
 * tests work in the ground plane, on x and z alone.
 */
#include "content/city/CityValidator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

namespace gx {
namespace {

glm::vec2 flat(glm::vec3 v) { return {v.x, v.z}; }

// The height has to match as well, within 1 mm: a point over a strip but at y = 0 fails when the
// kerb is 0.15 high.
bool onPavement(const CityPlan& plan, glm::vec3 p) {
  for (const CityPlan::Block& block : plan.blocks)
    for (const PlanRect& strip : block.pavement)
      if (strip.contains(flat(p), 1e-3f) && std::abs(p.y - block.kerbHeight) < 1e-3f) return true;
  return false;
}

int buildingAt(const CityPlan& plan, glm::vec2 p) {
  for (size_t b = 0; b < plan.buildings.size(); ++b)
    if (plan.buildings[b].footprint.contains(p, 0.3f)) return static_cast<int>(b);
  return -1;
}

// The lane of some road that runs through both points in the direction from a to b.
bool sameLane(const CityPlan& plan, glm::vec3 a, glm::vec3 b) {
  const glm::vec2 d = flat(b) - flat(a);
  for (const CityPlan::Road& road : plan.roads) {
    const bool eastWest = road.axis == CityPlan::Axis::EastWest;
    const float along = eastWest ? d.x : d.y;
    const float sideways = eastWest ? d.y : d.x;
    // A leg counts only if it runs parallel to the road and has some length, so a diagonal leg or
    // two equal points match no road.
    if (std::abs(sideways) > 1e-3f || std::abs(along) < 1e-3f) continue;
    if (!road.area.contains(flat(a), 1e-3f) || !road.area.contains(flat(b), 1e-3f)) continue;
    // Take an east-west road at z = 100 with a lane at offset -2, 3.5 wide, direction +1. A leg
    // from (10, 98.5) to (40, 98.5) has across = -1.5, which is 0.5 from the lane's middle and
    // under the 1.75 limit, so it matches; driven the other way, that lane does not.
    const float across = (eastWest ? a.z : a.x) - road.coord;
    const int direction = along > 0.f ? 1 : -1;
    for (const CityPlan::Lane& lane : road.lanes)
      if (lane.direction == direction && std::abs(across - lane.offset) < lane.width * 0.5f) return true;
  }
  return false;
}

// Covers the turns that sameLane rejects. Both ends must lie in the same junction, so a leg from
// one junction to the next gets no pass here.
bool throughJunction(const CityPlan& plan, glm::vec3 a, glm::vec3 b) {
  return std::any_of(plan.junctions.begin(), plan.junctions.end(), [&](const CityPlan::Junction& j) {
    return j.area.contains(flat(a), 1e-3f) && j.area.contains(flat(b), 1e-3f);
  });
}

}  // namespace

std::vector<std::string> CityValidator::check(const CityPlan& plan, const CityConfig& config) {
  std::vector<std::string> problems;
  checkBuildings(plan, problems);
  checkCrossings(plan, problems);
  checkRoute(plan, problems);
  checkWalkers(plan, problems);
  checkLandmarks(plan, config, problems);
  return problems;
}

void CityValidator::checkBuildings(const CityPlan& plan, std::vector<std::string>& problems) {
  for (size_t b = 0; b < plan.buildings.size(); ++b) {
    const CityPlan::Building& building = plan.buildings[b];
    const PlanRect& fp = building.footprint;
    for (const CityPlan::Road& road : plan.roads)
      if (road.area.overlaps(fp))
        problems.push_back(fmt::format("building {} stands on road {}", b, road.name));
    // The negative test comes first because -1 cast to size_t would index far past the blocks.
    if (building.block < 0 || !plan.blocks[static_cast<size_t>(building.block)].lot.contains(fp))
      problems.push_back(fmt::format("building {} reaches outside its lot onto the pavement", b));
    for (size_t o = b + 1; o < plan.buildings.size(); ++o)
      if (plan.buildings[o].footprint.overlaps(fp))
        problems.push_back(fmt::format("buildings {} and {} overlap", b, o));
    // A building with a role can have a reserved area of its own and would overlap it, so only
    // Generic ones are held to the test below.
    if (building.role != CityPlan::BuildingRole::Generic) continue;
    for (const CityPlan::LandmarkArea& area : plan.landmarkAreas)
      if (area.area.overlaps(fp))
        problems.push_back(fmt::format("building {} overlaps the {}", b, area.name));
  }
  // A landmark building's clearance may touch another landmark; its walls may not.
  auto solid = [&](const CityPlan::LandmarkArea& area) -> const PlanRect& {
    // The explicit return type keeps the result a reference into the plan; a reservation without a
    // building is judged by its whole area.
    return area.building >= 0 ? plan.buildings[static_cast<size_t>(area.building)].footprint : area.area;
  };
  for (size_t a = 0; a < plan.landmarkAreas.size(); ++a)
    for (size_t o = a + 1; o < plan.landmarkAreas.size(); ++o)
      if (solid(plan.landmarkAreas[a]).overlaps(solid(plan.landmarkAreas[o])))
        problems.push_back(
            fmt::format("the {} and the {} overlap", plan.landmarkAreas[a].name, plan.landmarkAreas[o].name));
}

void CityValidator::checkCrossings(const CityPlan& plan, std::vector<std::string>& problems) {
  for (size_t b = 0; b < plan.blocks.size(); ++b) {
    const CityPlan::Block& block = plan.blocks[b];
    // One strip touching one crossing is enough. This shows that each block has a way off, not
    // that all blocks are connected.
    const bool reached =
        std::any_of(plan.crossings.begin(), plan.crossings.end(), [&](const CityPlan::Crossing& c) {
          return std::any_of(block.pavement.begin(), block.pavement.end(),
                             [&](const PlanRect& strip) { return strip.touches(c.area); });
        });
    if (!reached)
      problems.push_back(
          fmt::format("the pavement of block ({}, {}) touches no crossing", block.grid.x, block.grid.y));
  }
}

void CityValidator::checkRoute(const CityPlan& plan, std::vector<std::string>& problems) {
  const auto& route = plan.carTargets;
  // Five points are four corners plus the repeated first one, the least for a rectangular loop.
  // The early return also keeps front() and back() away from an empty vector.
  if (route.size() < 5) {
    problems.push_back(fmt::format("the traffic route has {} points, too few for a loop", route.size()));
    return;
  }
  if (route.front() != route.back())
    problems.push_back("the traffic route does not close: its last point is not its first");
  for (size_t k = 0; k + 1 < route.size(); ++k)
    if (!sameLane(plan, route[k], route[k + 1]) && !throughJunction(plan, route[k], route[k + 1]))
      problems.push_back(
          fmt::format("traffic route leg {} -> {} leaves its lane outside a junction", k, k + 1));
  // The repeated last point is no destination of its own, so 9 route points need 8 markers.
  if (plan.carNavMarkers.size() + 1 != route.size())
    problems.push_back(fmt::format("{} CarNav markers for {} route destinations", plan.carNavMarkers.size(),
                                   route.size() - 1));
}

void CityValidator::checkWalkers(const CityPlan& plan, std::vector<std::string>& problems) {
  for (size_t k = 0; k < plan.manTargets.size(); ++k)
    if (!onPavement(plan, plan.manTargets[k]))
      problems.push_back(fmt::format("manTarget {} is off the pavement", k));

  auto clear = [&](glm::vec3 p, const std::string& what) {
    const int b = buildingAt(plan, flat(p));
    if (b >= 0) problems.push_back(fmt::format("{} is inside building {}", what, b));
  };
  for (size_t k = 0; k < plan.manTargets.size(); ++k)
    clear(plan.manTargets[k], fmt::format("manTarget {}", k));
  // Spawns and idle people may stand anywhere outside a building; only the manTargets are also
  // held to the pavement.
  for (size_t k = 0; k < plan.peopleSpawns.size(); ++k)
    clear(plan.peopleSpawns[k], fmt::format("people spawn {}", k));
  for (size_t k = 0; k < plan.idlePeople.size(); ++k)
    clear(plan.idlePeople[k].position, fmt::format("idle person {}", k));
  for (size_t k = 0; k < plan.carSpawns.size(); ++k) {
    const glm::vec2 p = flat(plan.carSpawns[k].placement.position);
    clear(plan.carSpawns[k].placement.position, fmt::format("car spawn {}", k));
    if (std::none_of(plan.roads.begin(), plan.roads.end(), [&](const auto& r) { return r.area.contains(p); }))
      problems.push_back(fmt::format("car spawn {} is off the road", k));
  }
  clear(plan.playerStart.position, "the player start");
  // The first thing the player sees is the street, a few steps ahead.
  const float yaw = glm::radians(plan.playerStart.yaw);
  // Yaw 0 looks north and 90 east, so a start at (50, 20) with yaw 90 tests (56, 20). That single
  // point decides: a road that ends before it or begins beyond it does not count.
  const glm::vec2 ahead = flat(plan.playerStart.position) + glm::vec2(std::sin(yaw), std::cos(yaw)) * 6.f;
  if (std::none_of(plan.roads.begin(), plan.roads.end(),
                   [&](const auto& r) { return r.area.contains(ahead); }))
    problems.push_back("the player start does not face a street");
}

void CityValidator::checkLandmarks(const CityPlan& plan, const CityConfig& config,
                                   std::vector<std::string>& problems) {
  const int last = plan.blocksPerSide - 1;
  // Clamped in the same way as CitySite::spotBlock, so a spot off the grid is judged against the
  // block it was moved to.
  auto lotOf = [&](const CityConfig::Spot& spot) -> const PlanRect& {
    const glm::ivec2 grid = glm::clamp(spot.block, glm::ivec2(0), glm::ivec2(last));
    return plan.blocks[static_cast<size_t>(plan.blockIndex(grid))].lot;
  };
  auto expect = [&](bool inPlace, const std::string& what) {
    if (!inPlace) problems.push_back(fmt::format("the {} is not in the block the config gives", what));
  };
  // A building of -1 fails the test instead of being used as an index; otherwise the whole
  // footprint must lie in the lot.
  auto buildingIn = [&](int b, const CityConfig::Spot& spot) {
    return b >= 0 && lotOf(spot).contains(plan.buildings[static_cast<size_t>(b)].footprint);
  };
  expect(lotOf(config.park).contains(flat(plan.park.ferrisWheelHub)) &&
             lotOf(config.ferrisWheel).contains(plan.park.ferrisWheelBase),
         "Ferris wheel");
  expect(lotOf(config.dinosaur).contains(plan.dinosaur.base), "dinosaur statue");
  // A top at height 0 fails as well, which is what a hill that was never filled in has.
  expect(lotOf(config.hill).contains(flat(plan.hill.top)) && plan.hill.top.y > 0.f, "hill top");
  expect(
      buildingIn(plan.gunShop.building, config.gunShop) && plan.gunShop.guns.size() == config.shopGuns.size(),
      "gun shop");
  expect(plan.properties.size() == config.properties.size(), "set of properties");
  // The shorter length bounds the loop: a count mismatch is already reported above, and the pairs
  // that exist are still compared. They are matched by position, so the plan must keep the
  // config's order.
  for (size_t k = 0; k < std::min(plan.properties.size(), config.properties.size()); ++k)
    expect(buildingIn(plan.properties[k].building, config.properties[k].spot),
           "property " + config.properties[k].name);
  expect(plan.garages.size() == config.garages.size(), "set of garages");
  for (size_t k = 0; k < std::min(plan.garages.size(), config.garages.size()); ++k)
    expect(buildingIn(plan.garages[k].building, config.garages[k].spot) &&
               plan.garages[k].id == config.garages[k].id,
           fmt::format("garage {}", config.garages[k].id));
  expect(plan.savePoints.size() == config.savePoints.size(), "set of save points");
  for (size_t k = 0; k < std::min(plan.savePoints.size(), config.savePoints.size()); ++k)
    expect(lotOf(config.savePoints[k]).contains(flat(plan.savePoints[k].centre)),
           fmt::format("save point {}", k));
  expect(lotOf(config.tv).contains(flat(plan.tv.position)), "tv");
  expect(lotOf(config.cassette).contains(flat(plan.cassette.position)), "cassette");
  // Both numbers start at -1, so a plan with neither block set is reported here too.
  if (plan.park.block == plan.hill.block) problems.push_back("the park and the hill share one block");
  // Indexed by the value of BuildingRole, so the names must follow its order and a new role needs
  // an entry at the same place.
  static constexpr const char* kRoles[] = {"building", "gun shop", "property", "garage"};
  for (const CityPlan::Building& b : plan.buildings)
    if (b.role != CityPlan::BuildingRole::Generic &&
        plan.blocks[static_cast<size_t>(b.block)].role != CityPlan::BlockRole::Buildings)
      problems.push_back(fmt::format("a {} stands in the {}", kRoles[static_cast<int>(b.role)],
                                     b.block == plan.park.block ? "park" : "hill"));
  // Each of these steps needs exactly one target, so a missing one and a duplicate both fail.
  for (int step : {5, 8})
    expect(std::count_if(plan.missionTargets.begin(), plan.missionTargets.end(),
                         [&](const auto& t) { return t.index == step; }) == 1,
           fmt::format("mission target {}", step));
}

}  // namespace gx
