/*
 * Generates city plans from seeds and configurations and checks them as plain data. Plans are
 * compared through their JSON, judged by the validator's list of problems, or read field by field
 * where a test moves a landmark. Most tests start from the built-in city and change just the
 * values they are about, so that a difference in the plan can be traced to that change or to the
 * seed. The last test runs the console command and compares its answer with a plan generated
 * directly.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <iterator>
#include <string>
#include <nlohmann/json.hpp>

#include "content/city/CityCommands.h"
#include "content/city/CityConfigFile.h"
#include "content/city/CityGenerator.h"
#include "content/city/CityPlanJson.h"
#include "content/city/CityValidator.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/support/TestRuntime.h"

namespace gx {
namespace {

// Drops the height so that a position can be tested against a footprint on the ground: (3, 7, -2)
// becomes (3, -2).
glm::vec2 flat(glm::vec3 v) { return {v.x, v.z}; }

// Picks out the parts of a plan that the seed must not change. A new kind of landmark has to be
// added to the keys here, or the seed test won't notice it moving.
nlohmann::json landmarksOf(const CityPlan& plan) {
  const nlohmann::json all = CityPlanJson::full(plan);
  nlohmann::json landmarks;
  // The source is const, so a lookup can't add a missing key; each name listed has to be one that
  // the full plan writes.
  for (const char* key : {"park", "hill", "dinosaur", "missionTargets", "gunShop", "properties", "garages",
                          "savePoints", "tv", "cassette", "landmarkAreas"})
    landmarks[key] = all[key];
  // Buildings are mixed in the plan, so those with a role other than Generic are sorted out one by
  // one. The first push_back turns the empty entry into an array.
  for (const auto& building : all["buildings"])
    if (building["role"] != "Generic") landmarks["buildings"].push_back(building);
  return landmarks;
}

TEST(CityGenerator, SameSeedSamePlanOtherSeedOtherBuildingsSameLandmarks) {
  test::LogCapture log;
  const CityConfig config = builtInCityConfig();
  const std::string first = CityPlanJson::full(CityGenerator::generate(77, config)).dump();
  const std::string again = CityPlanJson::full(CityGenerator::generate(77, config)).dump();
  EXPECT_EQ(first, again);

  const CityPlan a = CityGenerator::generate(77, config);
  const CityPlan b = CityGenerator::generate(78, config);
  // Neighbouring seeds, 77 and 78, must already give different buildings and car targets.
  EXPECT_NE(CityPlanJson::full(a)["buildings"].dump(), CityPlanJson::full(b)["buildings"].dump());
  EXPECT_NE(CityPlanJson::full(a)["carTargets"].dump(), CityPlanJson::full(b)["carTargets"].dump());
  EXPECT_EQ(landmarksOf(a).dump(), landmarksOf(b).dump());
  EXPECT_EQ(log.count("error"), 0) << test::LogCapture::all();
}

// The shipped data and the built-in city both have to pass every rule, whatever the seed.
TEST(CityGenerator, PlansKeepEveryRuleOnManySeeds) {
  test::LogCapture log;
  const CityConfig shipped = loadCityConfig(GX_CITY_CONFIG_FILE);
  ASSERT_EQ(log.count("error"), 0) << test::LogCapture::all();
  // The last seed is the largest 64-bit value, so arithmetic on the seed has to cope with the top
  // of its range.
  for (uint64_t seed : {1ull, 2ull, 3ull, 42ull, 1234ull, 987654321ull, 0xffffffffffffffffull}) {
    // A null pointer stands for the built-in city. The cast gives both entries the same type,
    // which the braced list needs.
    for (const CityConfig* config : {&shipped, static_cast<const CityConfig*>(nullptr)}) {
      const CityConfig builtIn = builtInCityConfig();
      const CityConfig& c = config ? *config : builtIn;
      const CityPlan plan = CityGenerator::generate(seed, c);
      const std::vector<std::string> problems = CityValidator::check(plan, c);
      // The message is evaluated only when the expectation fails, so front() is not reached while
      // the list is empty.
      EXPECT_TRUE(problems.empty()) << "seed " << seed << ": " << problems.front();
      EXPECT_GT(plan.carTargets.size(), 8u) << "seed " << seed;
      // At least one spawn for each AI car the configuration asks for.
      EXPECT_GE(plan.carSpawns.size(), static_cast<size_t>(c.aiCars)) << "seed " << seed;
    }
  }
  EXPECT_EQ(log.count("error"), 0) << test::LogCapture::all();
}

TEST(CityGenerator, LandmarksGoWhereTheConfigPutsThem) {
  test::LogCapture log;
  CityConfig config = builtInCityConfig();
  // A spot is a grid block followed by a position in its lot, as fractions. Here 0.95 puts the
  // shop near the high end of the second axis, which is why its front is expected to be (0, 1).
  config.gunShop = {{0, 5}, {0.5f, 0.95f}};
  config.hill = {{5, 0}, {0.5f, 0.5f}};
  config.cassette = {{5, 0}, {0.2f, 0.2f}};
  config.garages = {{7, {{0, 0}, {0.05f, 0.5f}}}};
  const CityPlan plan = CityGenerator::generate(5, config);
  EXPECT_TRUE(CityValidator::check(plan, config).empty());

  // Landmarks refer to their building by its index in plan.buildings.
  const CityPlan::Building& shop = plan.buildings[static_cast<size_t>(plan.gunShop.building)];
  EXPECT_EQ(shop.block, plan.blockIndex({0, 5}));
  EXPECT_EQ(shop.front, glm::vec2(0.f, 1.f)) << "a shop at the top of its lot faces the street to the north";
  ASSERT_EQ(plan.gunShop.guns.size(), config.shopGuns.size());
  for (const CityPlan::DisplayGun& gun : plan.gunShop.guns) {
    EXPECT_TRUE(shop.footprint.contains(flat(gun.gun.position)));
    EXPECT_TRUE(shop.footprint.contains(flat(gun.priceTag)));
  }
  EXPECT_TRUE(shop.footprint.contains(flat(plan.gunShop.ammoShelf.position)));
  EXPECT_TRUE(shop.footprint.contains(flat(plan.gunShop.grenadeCrate.position)));

  EXPECT_EQ(plan.hill.block, plan.blockIndex({5, 0}));
  EXPECT_FLOAT_EQ(plan.hill.top.y, config.hillHeight);
  // The target is searched for by its own index, so its place in the list doesn't matter.
  const auto top = std::find_if(plan.missionTargets.begin(), plan.missionTargets.end(),
                                [](const auto& t) { return t.index == 5; });
  ASSERT_NE(top, plan.missionTargets.end());
  // Only the ground distance is compared; the height of the target's volume is left open.
  EXPECT_NEAR(glm::distance(flat(top->volume.centre), flat(plan.hill.top)), 0.f, 1e-3f);
  EXPECT_GT(plan.cassette.position.y, 0.f) << "the cassette lies on the hill's slope, not under it";

  ASSERT_EQ(plan.garages.size(), 1u);
  EXPECT_EQ(plan.garages[0].id, 7);
  const CityPlan::Building& garage = plan.buildings[static_cast<size_t>(plan.garages[0].building)];
  // The garage was set 0.05 across its lot, close to the low-x side, so it faces -x.
  EXPECT_EQ(garage.front, glm::vec2(-1.f, 0.f));
  EXPECT_EQ(garage.block, plan.blockIndex({0, 0}));
}

TEST(CityGenerator, LandmarkOffTheGridIsPulledOnWithAWarning) {
  test::LogCapture log;
  CityConfig config = builtInCityConfig();
  // Each coordinate is pulled to the nearest end of the grid: 40 becomes 5 and -3 becomes 0. The
  // warning still quotes the pair as configured.
  config.tv = {{40, -3}, {0.5f, 0.5f}};
  const CityPlan plan = CityGenerator::generate(9, config);
  EXPECT_EQ(log.count("warn", "tv", "(40, -3)"), 1) << test::LogCapture::all();
  EXPECT_TRUE(plan.blocks[static_cast<size_t>(plan.blockIndex({5, 0}))].lot.contains(flat(plan.tv.position)));
}

TEST(CityGenerator, UnworkableNumbersAreFittedWithAWarning) {
  // Each case changes one number of a fresh built-in configuration and names a word its warning
  // must contain.
  const struct {
    const char* warning;
    std::function<void(CityConfig&)> set;
  } cases[] = {
      {"size", [](CityConfig& c) { c.size = 0.f; }},
      {"block spacing", [](CityConfig& c) { c.blockSpacing = 1.f; }},
      {"size", [](CityConfig& c) { c.size = 1e7f; }},
      {"city size", [](CityConfig& c) { c.size = 150.f; }},
      {"lamp spacing", [](CityConfig& c) { c.lampSpacing = 0.f; }},
  };
  test::TestRuntime run;  // a grid this size runs out of road names; the game's texts name the rest
  for (const auto& testCase : cases) {
    test::LogCapture log;
    CityConfig config = builtInCityConfig();
    testCase.set(config);
    const CityPlan plan = CityGenerator::generate(4, config);
    EXPECT_GE(log.count("warn", testCase.warning), 1) << test::LogCapture::all();
    // However extreme the number, the grid has to end up with 2 to 24 blocks a side, and each lot
    // must keep some area.
    EXPECT_GE(plan.blocksPerSide, 2);
    EXPECT_LE(plan.blocksPerSide, 24);
    EXPECT_FALSE(plan.carTargets.empty());
    for (const CityPlan::Block& block : plan.blocks) EXPECT_GT(block.lot.area(), 0.f);
  }
}

// Past the end of the city's road names the names come round again by stretch; with no
// names at all, the roads are numbered. The corner signs name the roads that meet there.
TEST(CityGenerator, RoadsPastTheNamesListGoByStretchOrNumber) {
  test::TestRuntime run;
  CityConfig config = builtInCityConfig();
  config.streetNames = {"长安街", "解放路"};
  const CityPlan named = CityGenerator::generate(5, config);
  ASSERT_GE(named.roads.size(), 5u);
  // Road i takes name i % 2 and stretch i / 2 + 1, and the first stretch goes without a number.
  // For i = 4 that is name 0 and stretch 3.
  const char* expected[] = {"长安街", "解放路", "长安街2段", "解放路2段", "长安街3段"};
  for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(named.roads[i].name, expected[i]) << i;
  ASSERT_FALSE(named.streetSigns.empty());
  const glm::ivec2 corner = named.blocks.front().grid;
  // The roads of one direction come first, one more than there are blocks on a side, and the
  // crossing ones follow. With 6 blocks a side, corner (0, 0) is where roads 0 and 7 meet.
  EXPECT_EQ(named.streetSigns.front().text, named.roads[static_cast<size_t>(corner.y)].name + " · " +
                                                named.roads[static_cast<size_t>(named.blocksPerSide + 1 + corner.x)].name);

  config.streetNames.clear();
  const CityPlan numbered = CityGenerator::generate(5, config);
  EXPECT_EQ(numbered.roads.front().name, "1号路");
  // Numbering starts at 1, so the last road's number equals the count of roads.
  EXPECT_EQ(numbered.roads.back().name, fmt::format("{}号路", numbered.roads.size()));
  EXPECT_EQ(run.log().count("error"), 0) << test::LogCapture::all();
}

TEST(CityCommands, CityPlanPrintsTheSummaryOfTheSeedAsked) {
  test::TestRuntime run;
  Runtime& rt = run.rt();
  registerCityCommands(rt, GX_CITY_CONFIG_FILE);

  const CommandResult seeded = rt.console().execute("city plan 31");
  ASSERT_TRUE(seeded.ok) << seeded.output;
  const nlohmann::json summary = nlohmann::json::parse(seeded.output);
  // Generated from the same file the command was registered with; another configuration would give
  // a different summary.
  const CityPlan plan = CityGenerator::generate(31, loadCityConfig(GX_CITY_CONFIG_FILE));
  EXPECT_EQ(summary, CityPlanJson::summary(plan));
  EXPECT_EQ(summary["seed"], 31);

  // With no seed in the command the run's own seed is used, which is 1 here.
  const CommandResult runSeed = rt.console().execute("city plan");
  ASSERT_TRUE(runSeed.ok);
  EXPECT_EQ(nlohmann::json::parse(runSeed.output)["seed"], 1);

  // In turn: a seed that isn't a number, a negative seed, no subcommand and an unknown one.
  for (const char* bad : {"city plan x1", "city plan -3", "city", "city build"})
    EXPECT_FALSE(rt.console().execute(bad).ok) << bad;
}

}  // namespace
}  // namespace gx
