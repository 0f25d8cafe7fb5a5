/*
 * Bakes a nav mesh from a generated city and queries it for areas and paths. The plan and the mesh
 * are made once for the suite and shared, so tests must only read them. Paths are asked for with
 * different area masks: the same two points must connect under one mask and not under another.
 */
#include <gtest/gtest.h>

#include "content/city/CityConfigFile.h"
#include "content/city/CityGenerator.h"
#include "content/city/CityGeometry.h"
#include "engine/nav/NavMeshBuilder.h"
#include "tests/engine/core/LogCapture.h"

namespace gx {
namespace {

// The geometry goes through the real baker: walkers get from any block to any other over
// pavements and crossings but never over the road, and traffic finds every leg of its loop.
class CityNavBakeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    plan_ = new CityPlan(CityGenerator::generate(3, builtInCityConfig()));
    std::string error;
    // The builder hands over an owning pointer; release passes that ownership to mesh_, which
    // TearDownTestSuite deletes. The plan stays alive beside it, as the tests take their query
    // points from it.
    mesh_ = NavMeshBuilder().build(CityGeometry::navigation(*plan_), &error).release();
    ASSERT_NE(mesh_, nullptr) << error;
  }
  static void TearDownTestSuite() {
    delete mesh_;
    delete plan_;
  }
  static CityPlan* plan_;
  static NavMesh* mesh_;
};
CityPlan* CityNavBakeTest::plan_ = nullptr;
NavMesh* CityNavBakeTest::mesh_ = nullptr;

TEST_F(CityNavBakeTest, WalkersCrossOnlyAtCrossings) {
  const glm::vec3 from = plan_->manTargets.front();
  const glm::vec3 to = plan_->manTargets.back();
  EXPECT_EQ(mesh_->areaAt(from), NavArea::Pavement);
  EXPECT_TRUE(mesh_->findPath(from, to, CityGeometry::kWalkerAreas).found);
  // This fails only if the two targets lie on pavements of different blocks, so the first and the
  // last target are used.
  EXPECT_FALSE(mesh_->findPath(from, to, navAreaBit(NavArea::Pavement)).found);
  for (const CityPlan::Crossing& crossing : plan_->crossings) {
    const glm::vec2 c = crossing.area.centre();
    EXPECT_EQ(mesh_->areaAt({c.x, 0.f, c.y}), NavArea::Crossing);
  }
}

TEST_F(CityNavBakeTest, TrafficDrivesEveryLegOfItsLoopOnTheRoad) {
  const auto& route = plan_->carTargets;
  // Written as k + 1 < size because size() - 1 would wrap round for an empty route.
  for (size_t k = 0; k + 1 < route.size(); ++k) {
    const std::optional<NavArea> area = mesh_->areaAt(route[k]);
    // areaAt gives an optional, and an empty one equals neither area, so a point off the mesh
    // fails here too. Crossings count because they lie across the carriageway.
    EXPECT_TRUE(area == NavArea::Road || area == NavArea::Crossing) << "route point " << k;
    EXPECT_TRUE(mesh_->findPath(route[k], route[k + 1], CityGeometry::kTrafficAreas).found) << "leg " << k;
  }
}

TEST_F(CityNavBakeTest, ChasersReachTheHillTopAndTheRooms) {
  const glm::vec3 start = plan_->manTargets.front();
  EXPECT_TRUE(mesh_->findPath(start, plan_->hill.top, kNavAllAreas).found);
  for (const CityPlan::Building& building : plan_->buildings) {
    if (!building.interior) continue;
    // Half the room's height below its centre is the floor: a room 3 high centred at 1.5 is
    // queried at height 0.
    EXPECT_EQ(mesh_->areaAt(building.room.centre - glm::vec3(0.f, building.room.size.y * 0.5f, 0.f)),
              NavArea::Interior);
  }
}

}  // namespace
}  // namespace gx
