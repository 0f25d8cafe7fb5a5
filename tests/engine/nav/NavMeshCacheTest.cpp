/*
 * Checks when a nav mesh is loaded from its cache file and when it is baked anew. Each test goes
 * through bake(), which builds from the fixture's current settings, and reads fromCache to see
 * which way was taken. The file is expected to hold the latest bake only, to be rewritten after a
 * change or damage, and never to stand in the way of getting a mesh.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/AtomicFile.h"
#include "engine/nav/NavMeshBuilder.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/engine/core/TempFolder.h"
#include "tests/engine/nav/CrossingFixture.h"

namespace gx {
namespace {

class NavMeshCacheTest : public ::testing::Test {
 protected:
  // Reads the settings member at the time of the call, so a test changes the settings by assigning
  // to it first. force bakes even if the cache matches.
  NavMeshBuilder::Result bake(const NavGeometry& g, bool force = false) {
    return NavMeshBuilder(settings).bake(g, file, force);
  }

  test::LogCapture log;
  test::TempFolder folder;
  std::filesystem::path file = folder / "nav" / "city.navcache";
  NavGeometry geometry = test::crossingFixture();
  NavBuildSettings settings = test::fixtureSettings();
};

TEST_F(NavMeshCacheTest, SecondBakeOfTheSameInputLoadsTheCache) {
  auto first = bake(geometry);
  ASSERT_TRUE(first.mesh);
  EXPECT_FALSE(first.fromCache);
  ASSERT_TRUE(std::filesystem::exists(file));

  auto second = bake(geometry);
  ASSERT_TRUE(second.mesh);
  EXPECT_TRUE(second.fromCache);
  EXPECT_EQ(second.mesh->tileCount(), first.mesh->tileCount());
  EXPECT_EQ(second.mesh->polyCount(), first.mesh->polyCount());
  // Compared exactly, without a tolerance: the loaded mesh must give the very same length as the
  // baked one.
  EXPECT_EQ(second.mesh->pathDistance({2, 0, 2}, {2, 0, 28}, test::kPedestrianMask),
            first.mesh->pathDistance({2, 0, 2}, {2, 0, 28}, test::kPedestrianMask));
  EXPECT_EQ(log.count("warn"), 0) << log.all();
}

TEST_F(NavMeshCacheTest, ChangedInputIsBakedAgainAndCachedInTurn) {
  ASSERT_TRUE(bake(geometry).mesh);

  NavGeometry wider = geometry;
  wider.addQuad(20, 0, 30, 10, 0, NavArea::Grass);  // the gap to block C closes a little
  NavBuildSettings fatter = settings;
  fatter.agentRadius = 0.6f;
  NavGeometry forced = geometry;
  struct Case {
    const char* what;
    // Held by reference, so the geometries above have to outlive the cases.
    const NavGeometry& g;
    NavBuildSettings s;
    bool force;
  } cases[] = {{"geometry", wider, settings, false},
               {"settings", geometry, fatter, false},
               {"forced", forced, settings, true}};
  for (const Case& c : cases) {
    settings = c.s;
    auto rebuilt = bake(c.g, c.force);
    ASSERT_TRUE(rebuilt.mesh) << c.what;
    EXPECT_FALSE(rebuilt.fromCache) << c.what;
    // Asked again without force, the same input must now load, which shows that the new bake was
    // written.
    EXPECT_TRUE(bake(c.g).fromCache) << c.what;
  }
  settings = test::fixtureSettings();
  // This geometry was cached in the first round, but later bakes replaced the file, so it has to
  // be built again.
  auto back = bake(wider);
  EXPECT_FALSE(back.fromCache);
  EXPECT_TRUE(back.mesh->areaAt({25, 0, 5}));
}

TEST_F(NavMeshCacheTest, DamagedCacheIsLoggedAndBakedAgain) {
  ASSERT_TRUE(bake(geometry).mesh);
  const std::string good = *readWholeFile(file);
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string flipped = good;
  // Changes one bit in the middle and leaves the length as it was, so checking the size alone
  // would not notice it.
  flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x40);
  Case cases[] = {{"cut short", good.substr(0, good.size() / 3)},
                  {"a flipped bit", flipped},
                  {"empty", ""},
                  {"not ours", std::string(200, 'x')}};
  for (const Case& c : cases) {
    // A new capture for each case, so that the count of one belongs to this damage alone.
    test::LogCapture lines;
    ASSERT_TRUE(writeFileAtomically(file, c.bytes));
    auto result = bake(geometry);
    ASSERT_TRUE(result.mesh) << c.what;
    EXPECT_FALSE(result.fromCache) << c.what;
    EXPECT_EQ(lines.count("warn", "nav mesh cache", "damaged"), 1) << c.what << "\n" << lines.all();
    EXPECT_TRUE(result.mesh->pathDistance({2, 0, 2}, {2, 0, 28}, test::kPedestrianMask)) << c.what;
    // Byte for byte equal to the first file, which also requires that baking the same input gives
    // the same output each time.
    EXPECT_EQ(*readWholeFile(file), good) << c.what << ": the cache is written again";
  }
}

TEST_F(NavMeshCacheTest, UnwritableCacheStillGivesAMesh) {
  // A folder where the file should be: the write fails, the bake does not.
  std::filesystem::create_directories(file);
  auto result = bake(geometry);
  ASSERT_TRUE(result.mesh);
  EXPECT_EQ(log.count("warn", "not written"), 1) << log.all();
}

}  // namespace
}  // namespace gx
