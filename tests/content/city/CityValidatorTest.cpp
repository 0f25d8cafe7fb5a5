/*
 * Runs CityValidator over plans that have been damaged on purpose. A table pairs a damaging
 * function with a piece of the message it must provoke, and one parameterised test takes an entry
 * at a time. The test generates a fresh plan, confirms that it has no problems, applies the damage
 * and searches the new messages for the expected text.
 */
#include <gtest/gtest.h>

#include <functional>

#include "content/city/CityConfigFile.h"
#include "content/city/CityGenerator.h"
#include "content/city/CityValidator.h"
#include "tests/engine/core/LogCapture.h"

namespace gx {
namespace {

// Each case breaks one rule in an otherwise sound plan; the validator must name it.
struct Fault {
  const char* name;
  // Receives the config as well as the plan, because a rule may compare the two and either side
  // can be the one to change.
  std::function<void(CityPlan&, CityConfig&)> breakIt;
  const char* expected;
};

// The plan must hold a generic building, as the result of the search is dereferenced unchecked.
// The reference points into plan.buildings and does not survive a push_back that reallocates.
CityPlan::Building& firstGeneric(CityPlan& plan) {
  return *std::find_if(plan.buildings.begin(), plan.buildings.end(),
                       [](const auto& b) { return b.role == CityPlan::BuildingRole::Generic; });
}

void moveBy(PlanRect& r, glm::vec2 by) {
  r.min += by;
  r.max += by;
}

const Fault kFaults[] = {
    {"building on a road",
     [](CityPlan& plan, CityConfig&) {
       CityPlan::Building& b = firstGeneric(plan);
       // Uses the block's row as an index into plan.roads and shifts the footprint in z only. With
       // the road at 0 and the building's centre at 40, the shift is -40.
       const float road =
           plan.roads[static_cast<size_t>(plan.blocks[static_cast<size_t>(b.block)].grid.y)].coord;
       moveBy(b.footprint, {0.f, road - b.footprint.centre().y});
     },
     "stands on road"},
    {"buildings overlapping",
     [](CityPlan& plan, CityConfig&) {
       CityPlan::Building& b = firstGeneric(plan);
       // Copied by value, then pushed back by a quarter of its depth: a footprint 12 deep moves 3,
       // so the two still share most of their ground.
       CityPlan::Building copy = b;
       moveBy(copy.footprint, copy.footprint.size() * 0.25f * -copy.front);
       plan.buildings.push_back(copy);
     },
     "overlap"},
    {"building on a landmark",
     [](CityPlan& plan, CityConfig&) {
       CityPlan::Building b = firstGeneric(plan);
       // The copy is also assigned to the park's block, so that its block agrees with its new
       // place beside the statue.
       b.block = plan.park.block;
       b.footprint = PlanRect::around(plan.dinosaur.base.centre(), {6.f, 6.f});
       plan.buildings.push_back(b);
     },
     "overlaps the dinosaur statue"},
    {"block without a crossing",
     [](CityPlan& plan, CityConfig&) {
       // Crossings are dropped whichever side names block 0, or the block would still be touched
       // by one.
       std::erase_if(plan.crossings,
                     [](const CityPlan::Crossing& c) { return c.blockA == 0 || c.blockB == 0; });
     },
     "block (0, 0) touches no crossing"},
    {"route left open", [](CityPlan& plan, CityConfig&) { plan.carTargets.pop_back(); }, "does not close"},
    {"route on the wrong side of the road",
     [](CityPlan& plan, CityConfig&) {
       // Mirror the first leg onto the oncoming lanes.
       const bool eastWest = std::abs(plan.carTargets[0].z - plan.carTargets[1].z) < 1e-3f;
       // Both ends of the leg move, so it stays straight and parallel to the road.
       for (size_t k : {size_t{0}, size_t{1}}) {
         float& across = eastWest ? plan.carTargets[k].z : plan.carTargets[k].x;
         for (const CityPlan::Road& road : plan.roads)
           if ((road.axis == CityPlan::Axis::EastWest) == eastWest &&
               std::abs(across - road.coord) < road.width * 0.5f) {
             // Reflects the point in the road's centre line: with the road at 100, a lane at 103
             // becomes 97. The loop stops here because the value it compares has just changed.
             across = 2.f * road.coord - across;
             break;
           }
       }
       // The route has to end where it starts; without this the fault would also open the loop.
       plan.carTargets.back() = plan.carTargets.front();
     },
     "leaves its lane"},
    {"route cutting through a block",
     [](CityPlan& plan, CityConfig&) {
       const glm::vec2 lot = plan.blocks[0].lot.centre();
       plan.carTargets.insert(plan.carTargets.begin() + 1, glm::vec3(lot.x, 0.f, lot.y));
       // The route has gained a point, so the markers gain one as well.
       plan.carNavMarkers.push_back(plan.carNavMarkers.back());
     },
     "leaves its lane"},
    {"walking target off the pavement",
     [](CityPlan& plan, CityConfig&) {
       plan.manTargets[3] = glm::vec3(plan.junctions[8].centre.x, 0.f, plan.junctions[8].centre.y);
     },
     "manTarget 3 is off the pavement"},
    {"spawn inside a building",
     [](CityPlan& plan, CityConfig&) {
       const glm::vec2 c = firstGeneric(plan).footprint.centre();
       plan.peopleSpawns[0] = {c.x, 0.f, c.y};
     },
     "people spawn 0 is inside building"},
    {"car spawn off the road",
     [](CityPlan& plan, CityConfig&) {
       const glm::vec2 c = plan.blocks[4].lot.centre();
       plan.carSpawns[0].placement.position = {c.x, 0.f, c.y};
     },
     "car spawn 0 is off the road"},
    {"player facing the buildings", [](CityPlan& plan, CityConfig&) { plan.playerStart.yaw += 180.f; },
     "player start does not face a street"},
    {"landmark elsewhere than configured",
     [](CityPlan&, CityConfig& config) {
       // The plan stays as generated and the config moves away from it. This is a fault only while
       // the built-in config puts the gun shop in another block.
       config.gunShop.block = {0, 0};
     },
     "gun shop is not in the block"},
    {"landmark building on the hill",
     [](CityPlan& plan, CityConfig&) {
       // Only the block number changes; the footprint stays where it was.
       plan.buildings[static_cast<size_t>(plan.gunShop.building)].block = plan.hill.block;
     },
     "a gun shop stands in the hill"},
    {"mission target missing",
     [](CityPlan& plan, CityConfig&) {
       // Matches the target's own index, not its position in the list.
       std::erase_if(plan.missionTargets, [](const CityPlan::MissionTarget& t) { return t.index == 8; });
     },
     "mission target 8"},
};

class CityValidatorFaults : public ::testing::TestWithParam<Fault> {};

TEST_P(CityValidatorFaults, NamesTheBrokenRule) {
  test::LogCapture log;
  CityConfig config = builtInCityConfig();
  CityPlan plan = CityGenerator::generate(11, config);
  // A plan that already had problems could match the expected text without the damage.
  ASSERT_TRUE(CityValidator::check(plan, config).empty());
  GetParam().breakIt(plan, config);
  const std::vector<std::string> problems = CityValidator::check(plan, config);
  // One match is enough, since a single fault may break several rules at once.
  const bool named = std::any_of(problems.begin(), problems.end(), [](const std::string& p) {
    return p.find(GetParam().expected) != std::string::npos;
  });
  EXPECT_TRUE(named) << "expected '" << GetParam().expected << "' among "
                     << ::testing::PrintToString(problems);
}

INSTANTIATE_TEST_SUITE_P(Rules, CityValidatorFaults, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, and they must be unique: "building on a road" becomes
                           // "building_on_a_road".
                           std::string name = info.param.name;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

}  // namespace
}  // namespace gx
