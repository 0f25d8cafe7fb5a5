/*
 * Checks the baked mesh itself: areas, paths, nearest and random points, and the reasons given
 * when building or loading fails. The NavMeshTest cases share one mesh of the crossing map, built
 * once and only read, so they do not depend on each other's order. The area mask runs through
 * nearly all the queries: the same two points are joined, joined by a detour or cut off depending
 * on which areas are allowed. The builder and loader tests feed in broken input and look for a
 * telling word in the error.
 */
#include <gtest/gtest.h>

#include <DetourNavMesh.h>

#include <cstring>

#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshBuilder.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/engine/core/TempFolder.h"
#include "tests/engine/nav/CrossingFixture.h"

namespace gx {
namespace {

class NavMeshTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    // release() hands the mesh to the static raw pointer, so TearDownTestSuite() has to delete it.
    mesh_ = NavMeshBuilder(test::fixtureSettings()).build(test::crossingFixture(), &error).release();
    ASSERT_NE(mesh_, nullptr) << error;
  }
  static void TearDownTestSuite() {
    delete mesh_;
    mesh_ = nullptr;
  }
  const NavMesh& mesh() { return *mesh_; }

  static NavMesh* mesh_;
};
NavMesh* NavMeshTest::mesh_ = nullptr;

constexpr uint32_t kPavementOnly = navAreaBit(NavArea::Pavement);

TEST_F(NavMeshTest, BakesSeveralTilesWithEveryAreaKept) {
  EXPECT_GT(mesh().tileCount(), 4);
  // An empty area means that there is no mesh at the point: (30, 5) lies in the gap and (45, 5)
  // inside the kiosk. At (17.5, 15) road and crossing overlap, and the crossing must win.
  struct Case {
    glm::vec3 at;
    std::optional<NavArea> area;
  } cases[] = {
      {{5, 0, 5}, NavArea::Pavement},  {{2, 0, 15}, NavArea::Road}, {{17.5f, 0, 15}, NavArea::Crossing},
      {{5, 0, 25}, NavArea::Pavement}, {{30, 0, 5}, std::nullopt},  {{45, 0, 5}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mesh().areaAt(c.at, 0.2f), c.area) << c.at.x << "," << c.at.z;
  }
}

TEST_F(NavMeshTest, PathsFollowTheAreaMask) {
  struct Case {
    const char* what;
    glm::vec3 from, to;
    uint32_t mask;
    bool found;
  } cases[] = {
      {"straight over the road", {2, 0, 2}, {2, 0, 28}, kNavAllAreas, true},
      {"by the crossing", {2, 0, 2}, {2, 0, 28}, test::kPedestrianMask, true},
      {"pavement alone is an island", {2, 0, 2}, {2, 0, 28}, kPavementOnly, false},
      {"across the gap", {2, 0, 2}, {48, 0, 8}, kNavAllAreas, false},
      {"into the middle of the road", {2, 0, 2}, {2, 0, 15}, test::kPedestrianMask, false},
      {"from nowhere", {30, 0, 5}, {2, 0, 2}, kNavAllAreas, false},
  };
  for (const Case& c : cases) {
    NavPath path = mesh().findPath(c.from, c.to, c.mask);
    EXPECT_EQ(path.found, c.found) << c.what;
    // The distance query and the full path must agree on whether a route exists.
    EXPECT_EQ(mesh().pathDistance(c.from, c.to, c.mask).has_value(), c.found) << c.what;
    if (!c.found) {
      EXPECT_TRUE(path.corners.empty()) << c.what;
    }
  }
}

TEST_F(NavMeshTest, PedestrianRouteTurnsAsideToTheCrossing) {
  const glm::vec3 from(2, 0, 2), to(2, 0, 28);
  float direct = *mesh().pathDistance(from, to);
  EXPECT_NEAR(direct, 26.f, 0.5f);

  NavPath path = mesh().findPath(from, to, test::kPedestrianMask);
  ASSERT_TRUE(path.found);
  // The direct way is 28 - 2 = 26 m. By the near side of the crossing it is about 16 m to (16,
  // 10), 10 m across and 16 m back to x 2, some 42 m, well above 38.
  EXPECT_GT(path.length(), direct + 12.f);
  EXPECT_NEAR(path.length(), *mesh().pathDistance(from, to, test::kPedestrianMask), 1e-3f);
  bool usedCrossing = false;
  // The bounds are half a metre wider than the crossing because corners lie at its edges.
  for (glm::vec3 c : path.corners) usedCrossing |= c.z > 9.5f && c.z < 20.5f && c.x > 15.5f && c.x < 19.5f;
  EXPECT_TRUE(usedCrossing);
  EXPECT_NEAR(path.corners.front().z, 2.f, 0.1f);
  EXPECT_NEAR(path.corners.back().z, 28.f, 0.1f);
}

TEST_F(NavMeshTest, NearestPointIsTheOnMeshTest) {
  auto onBlock = mesh().nearestPoint({5, 1, 5}, 1.5f);
  ASSERT_TRUE(onBlock);
  EXPECT_NEAR(onBlock->y, 0.f, 0.25f);
  EXPECT_FALSE(mesh().nearestPoint({30, 0, 5}, 1.f));
  // The kiosk is carved out, with the agent's radius (less a cell) kept clear round it.
  EXPECT_FALSE(mesh().nearestPoint({45, 0, 5}, 1.f));
  auto besideKiosk = mesh().nearestPoint({45, 0, 5}, 3.f);
  ASSERT_TRUE(besideKiosk);
  // The kiosk reaches 1 m from its centre along both axes, so a point is outside it when the
  // larger of the two offsets is at least 1.
  EXPECT_GE(std::max(std::abs(besideKiosk->x - 45.f), std::abs(besideKiosk->z - 5.f)), 1.f);
  // A road point is on the mesh only for agents allowed on the road.
  EXPECT_TRUE(mesh().nearestPoint({2, 0, 15}, 0.5f));
  // The search radius of 0.5 m cannot reach a pavement from the middle of the road, 5 m from
  // either side.
  EXPECT_FALSE(mesh().nearestPoint({2, 0, 15}, 0.5f, test::kPedestrianMask));
}

TEST_F(NavMeshTest, RandomPointsReplayFromTheSeedAndKeepToTheMask) {
  // Equal seeds and the same calls in the same order must give identical points, so they are
  // compared without a tolerance.
  Random a(7), b(7);
  for (int i = 0; i < 20; ++i) {
    auto p = mesh().randomPoint(a, kPavementOnly);
    auto q = mesh().randomPoint(b, kPavementOnly);
    ASSERT_TRUE(p && q);
    EXPECT_EQ(*p, *q);
    EXPECT_EQ(mesh().areaAt(*p, 0.1f), NavArea::Pavement);
  }
  // The crossing lies in a few tiles only, and no tile has grass.
  for (int i = 0; i < 20; ++i) {
    auto p = mesh().randomPoint(a, navAreaBit(NavArea::Crossing));
    ASSERT_TRUE(p);
    EXPECT_EQ(mesh().areaAt(*p, 0.1f), NavArea::Crossing);
  }
  // With no polygon of the wanted area the result is empty, rather than a point in some other
  // area.
  EXPECT_FALSE(mesh().randomPoint(a, navAreaBit(NavArea::Grass)));
  Random r(3);
  for (int i = 0; i < 20; ++i) {
    auto p = mesh().randomPointNear({5, 0, 5}, 3.f, r, kPavementOnly);
    ASSERT_TRUE(p);
    // The circle bounds where the search may go; the point lies on a polygon reached in it.
    EXPECT_TRUE(mesh().nearestPoint(*p, 0.1f, kPavementOnly));
    // The far block is pavement as well but cannot be reached over pavement alone, so points must
    // stay on this side of the road.
    EXPECT_LT(p->z, 10.f);
  }
  // A centre with no mesh near it gives no point.
  EXPECT_FALSE(mesh().randomPointNear({30, 0, 5}, 3.f, r));
}

TEST(NavMeshBuilderTest, RefusesBrokenGeometryWithAReason) {
  struct Case {
    const char* what;
    NavGeometry geometry;
    const char* reason;
  };
  NavGeometry badIndex = test::crossingFixture();
  // The error has to quote the bad index itself, so 999 is what is searched for.
  badIndex.indices[4] = 999;
  NavGeometry notFinite = test::crossingFixture();
  notFinite.vertices[2].x = NAN;
  NavGeometry onlyWalls;
  // Has triangles, so it passes the check for empty input and fails for want of walkable ground.
  onlyWalls.addQuad(0, 0, 10, 10, 0, NavArea::NotWalkable);
  Case cases[] = {{"empty", NavGeometry{}, "no triangles"},
                  {"bad index", badIndex, "999"},
                  {"not finite", notFinite, "finite"},
                  {"nothing walkable", onlyWalls, "no walkable ground"}};
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(NavMeshBuilder(test::fixtureSettings()).build(c.geometry, &error), nullptr) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

TEST(NavMeshLoadTest, RefusesTilesItCannotAddress) {
  // Poly refs are 32 bits with 10 for the salt, so tiles and polygons share 22. Headers
  // alone are enough: the limit is checked before Detour reads any further.
  auto tile = [](int x, int polys, int magic = DT_NAVMESH_MAGIC) {
    NavTiles::Tile t;
    t.x = x;
    t.data.resize(sizeof(dtMeshHeader));
    dtMeshHeader header{};
    header.magic = magic;
    header.version = DT_NAVMESH_VERSION;
    header.polyCount = polys;
    std::memcpy(t.data.data(), &header, sizeof header);
    return t;
  };
  // In the first case 1 << 21 polygons need 21 bits and three tiles need 2, which makes 23 where
  // 22 are available. The second has a wrong magic number, so it must be refused before its counts
  // matter.
  struct Case {
    const char* what;
    std::vector<NavTiles::Tile> tiles;
    const char* reason;
  } cases[] = {
      {"too many polygons per tile", {tile(0, 1 << 21), tile(1, 5), tile(2, 5)}, "bits"},
      {"not tile data", {tile(0, 5, 0x12345678)}, "not Detour tile data"},
      {"no tiles", {}, "no tiles"},
  };
  for (Case& c : cases) {
    NavTiles tiles;
    tiles.tileWidth = 10.f;
    // load() takes the tiles over, so they are moved out of the case, which is why the loop
    // variable is not const.
    tiles.tiles = std::move(c.tiles);
    std::string error;
    EXPECT_EQ(NavMesh::load(std::move(tiles), &error), nullptr) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

}  // namespace
}  // namespace gx
