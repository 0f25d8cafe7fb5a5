/*
 * Loads city configurations from the shipped file and from small partial or broken ones, and
 * checks that values a file fails to give come from the built-in city. The broken files sit in a
 * table, each with its text, the fragments its error message must contain and a check on the
 * resulting values. One parameterised test writes each text to a temporary folder, loads it and
 * then generates and validates a city from the result. Log captures are opened before loading so
 * that they see its messages.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "content/city/CityConfigFile.h"
#include "content/city/CityGenerator.h"
#include "content/city/CityPlanJson.h"
#include "content/city/CityValidator.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/engine/core/TempFolder.h"

namespace gx {
namespace {

TEST(CityConfigFile, ShippedFileReadsCleanlyAndSetsTheLandmarks) {
  test::LogCapture log;
  const CityConfig config = loadCityConfig(GX_CITY_CONFIG_FILE);
  EXPECT_EQ(log.count("error") + log.count("warn"), 0) << test::LogCapture::all();
  // The list sizes are asserted before indexing, so a shorter list ends the test and is not read
  // past its end.
  ASSERT_EQ(config.shopGuns.size(), 4u);
  EXPECT_EQ(config.shopGuns[2].weapon, "Rifle");
  EXPECT_EQ(config.shopGuns[2].price, 3000);
  EXPECT_TRUE(config.shopGuns[0].bought);
  ASSERT_EQ(config.properties.size(), 3u);
  EXPECT_EQ(config.properties[1].spot.block, glm::ivec2(3, 3));
  EXPECT_EQ(config.properties[1].spot.at, glm::vec2(0.05f, 0.6f));
  ASSERT_EQ(config.garages.size(), 3u);
  EXPECT_EQ(config.garages[2].id, 3);
  EXPECT_EQ(config.playerStartSide, "north");
}

// The built-in city is the shipped file itself, every value of it: a value left out of the
// file would leave the game nothing to fall back to.
TEST(CityConfigFile, TheBuiltInCityIsTheShippedFileWhole) {
  test::LogCapture log;
  const CityConfig builtIn = builtInCityConfig();
  EXPECT_EQ(log.count("error") + log.count("warn"), 0) << test::LogCapture::all();
  const CityConfig shipped = loadCityConfig(GX_CITY_CONFIG_FILE);
  // Both plans use seed 5, so a difference can only come from the configurations. The comparison
  // sits inside EXPECT_TRUE, which keeps a failure from printing two whole plans.
  EXPECT_TRUE(CityPlanJson::full(CityGenerator::generate(5, builtIn)) ==
              CityPlanJson::full(CityGenerator::generate(5, shipped)))
      << "the built-in city is not the shipped one";

  test::TempFolder folder;
  // The stream is a temporary that closes at the end of this statement, so the text is on disk
  // before the load below reads it.
  std::ofstream(folder / "city.toml") << "[pickups]\nmoney = 3\n";
  const CityConfig partial = loadCityConfig(folder / "city.toml");
  EXPECT_EQ(partial.moneyPickups, 3);
  EXPECT_EQ(partial.streetNames, builtIn.streetNames) << "what a file leaves out is the shipped value";
  EXPECT_EQ(partial.cassette.block, builtIn.cassette.block);
}

// One broken file and what loading it must lead to. The name also becomes part of the test's name.
struct BadFile {
  const char* name;
  const char* text;  // nullptr: no file at all
  // Each fragment has to occur somewhere in the same message; their order doesn't matter.
  std::vector<std::string> errorParts;
  std::function<void(const CityConfig&)> check;
};

// Built on the first call and kept. The table's lambdas call it only when a test runs its check,
// which comes after the errors were counted, so nothing logged here can change that count.
const CityConfig& builtIn() {
  static const CityConfig shipped = builtInCityConfig();
  return shipped;
}

const BadFile kBadFiles[] = {
    {"missing",
     nullptr,
     {"no such file", "built-in city"},
     [](const CityConfig& c) { EXPECT_EQ(c.shopGuns.size(), builtIn().shopGuns.size()); }},
    {"syntax error",
     "[grid]\nsize = 500.0\nblock_spacing = = 10\n",
     {"city.toml:3:", "built-in city"},
     [](const CityConfig& c) {
       // The size of 500 stands before the syntax error and is fine by itself, yet it is dropped
       // with the rest.
       EXPECT_EQ(c.size, builtIn().size) << "a file that does not parse gives nothing";
     }},
    {"wrong type",
     "[roads]\nmain_width = 20.0\nstreet_width = \"wide\"\nstreet_lanes = 4\n",
     {"city.toml:3:", "roads.street_width", "number"},
     [](const CityConfig& c) {
       EXPECT_EQ(c.streetWidth, builtIn().streetWidth);
       EXPECT_EQ(c.mainRoadWidth, 20.f) << "the good values around it still count";
       EXPECT_EQ(c.streetLanes, 4);
     }},
    {"out of range",
     "[grid]\nsize = -600.0\n",
     {"city.toml:2:", "grid.size", "100 to 3000"},
     [](const CityConfig& c) { EXPECT_EQ(c.size, builtIn().size); }},
    // Each of these once recursed until the stack was gone, asked for gigabytes or lost
    // the player through NaN colliders.
    {"not a number",
     "[grid]\nsize = 500.0\nblock_spacing = nan\n",
     {"city.toml:3:", "grid.block_spacing", "20 to 500"},
     [](const CityConfig& c) {
       // TOML accepts nan as a number, so the text parses and the value has to be caught by its
       // range. Unlike a syntax error, this costs only the one key: the size of 500 stays.
       EXPECT_EQ(c.blockSpacing, builtIn().blockSpacing);
       EXPECT_EQ(c.size, 500.f);
     }},
    {"infinite",
     "[roads]\nstreet_width = inf\n",
     {"city.toml:2:", "roads.street_width", "out of range"},
     [](const CityConfig& c) { EXPECT_EQ(c.streetWidth, builtIn().streetWidth); }},
    {"a NaN kerb",
     "[roads]\nkerb_height = -nan\n",
     {"city.toml:2:", "roads.kerb_height"},
     [](const CityConfig& c) { EXPECT_EQ(c.kerbHeight, builtIn().kerbHeight); }},
    {"a control character",
     "[grid\x01]\nsize = 500.0\n",
     {"city.toml", "line 1: control character 0x01", "built-in city"},
     [](const CityConfig& c) { EXPECT_EQ(c.size, builtIn().size); }},
    {"a table header without a key",
     "[grid]\nsize = 500.0\n[$[gun_shop.guns]]\nname = \"x\"\n",
     {"city.toml", "not valid TOML", "built-in city"},
     [](const CityConfig& c) { EXPECT_EQ(c.size, builtIn().size); }},
    {"a million idle people",
     "[people]\nidle = 1000000\n",
     {"city.toml:2:", "people.idle", "0 to 200"},
     [](const CityConfig& c) { EXPECT_EQ(c.idlePeople, builtIn().idlePeople); }},
    {"wrong type in a list of tables",
     "[[garages]]\nid = 9\n\n[[garages]]\nid = \"ten\"\nblock = [1, 1]\n",
     {"city.toml:5:", "garages[1].id", "whole number"},
     [](const CityConfig& c) {
       // A list in the file replaces the built-in list whole: two garages here, not the shipped
       // three.
       ASSERT_EQ(c.garages.size(), 2u);
       EXPECT_EQ(c.garages[0].id, 9);
       // Inside a list entry a bad id becomes 0 and is not taken from a built-in garage. The entry
       // itself stays, with its good block.
       EXPECT_EQ(c.garages[1].id, 0);
       EXPECT_EQ(c.garages[1].spot.block, glm::ivec2(1, 1));
     }},
    {"malformed spot",
     "[tv]\nblock = [1]\nat = [0.2, 0.3]\n",
     {"city.toml:2:", "tv.block"},
     [](const CityConfig& c) {
       // The two halves of a spot fall back separately: block has one number where two are needed,
       // while at is complete and is kept.
       EXPECT_EQ(c.tv.block, builtIn().tv.block);
       EXPECT_EQ(c.tv.at, glm::vec2(0.2f, 0.3f));
     }},
};

class CityConfigBadFiles : public ::testing::TestWithParam<BadFile> {};

TEST_P(CityConfigBadFiles, OneClearErrorAndTheCityStillBuilds) {
  test::LogCapture log;
  test::TempFolder folder;
  const std::filesystem::path file = folder / "city.toml";
  // With no text nothing is written, so the path below names a file that doesn't exist.
  if (GetParam().text) std::ofstream(file) << GetParam().text;

  const CityConfig config = loadCityConfig(file);
  EXPECT_EQ(log.count("error"), 1) << test::LogCapture::all();
  std::vector<std::string> parts = GetParam().errorParts;
  // An empty log gives an empty string, so the searches below fail as ordinary expectations and
  // front() is not called on an empty list.
  const std::string line = Log::recent().empty() ? std::string() : Log::recent().front();
  EXPECT_NE(line.find(file.string()), std::string::npos) << line;
  for (const std::string& part : parts) EXPECT_NE(line.find(part), std::string::npos) << line;
  GetParam().check(config);

  // Whatever the file got wrong, the configuration that comes out must still give a plan with no
  // problems.
  EXPECT_TRUE(CityValidator::check(CityGenerator::generate(3, config), config).empty());
}

INSTANTIATE_TEST_SUITE_P(Files, CityConfigBadFiles, ::testing::ValuesIn(kBadFiles),
                         [](const ::testing::TestParamInfo<BadFile>& info) {
                           // GoogleTest allows no spaces in the names of parameterised tests, so
                           // "a NaN kerb" becomes "a_NaN_kerb". Names in the table must stay
                           // distinct after this and use no other punctuation.
                           std::string name = info.param.name;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

}  // namespace
}  // namespace gx
