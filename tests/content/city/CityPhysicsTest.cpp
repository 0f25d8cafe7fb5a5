#include <gtest/gtest.h>

#include <memory>

#include "content/city/CityConfigFile.h"
#include "content/city/CityGenerator.h"
#include "content/city/CityGeometry.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "tests/support/TestRuntime.h"

namespace gx {
namespace {

// The colliders go into the real physics world as a scene builder would put them, and rays
// find the ground, the kerbs, the roofs and the open doorways where the plan has them.
class CityPhysicsTest : public ::testing::Test {
 protected:
  CityPhysicsTest() : rt_(run_.rt()), physics_(rt_.addSystem<PhysicsWorld>(rt_)) {
    const CityGeometry::Collision solids = CityGeometry::collision(plan_);
    Object& ground = rt_.world().create("Ground");
    ground.setTag("Ground");
    ground.add<MeshCollider>().setMesh(std::make_shared<const TriangleMesh>(solids.ground));
    for (const CityGeometry::SolidBox& solid : solids.boxes) {
      Object& o = rt_.world().create("Solid");
      o.setTag(solid.tag);
      o.transform().setPosition(solid.box.centre);
      o.add<BoxCollider>().setSize(solid.box.size);
    }
  }
  std::optional<RaycastHit> down(glm::vec2 at) const {
    return physics_.raycast({at.x, 200.f, at.y}, {0.f, -1.f, 0.f}, 400.f);
  }

  test::TestRuntime run_;
  CityPlan plan_ = CityGenerator::generate(6, builtInCityConfig());
  Runtime& rt_;
  PhysicsWorld& physics_;
};

TEST_F(CityPhysicsTest, GroundKerbsAndHillAreGroundAtTheirHeights) {
  const struct {
    const char* what;
    glm::vec2 at;
    float height;
  } spots[] = {
      {"hill top", {plan_.hill.top.x, plan_.hill.top.z}, plan_.hill.top.y},
      {"junction", plan_.junctions[9].centre, 0.f},
      {"pavement", plan_.blocks[7].pavement[0].centre(), plan_.blocks[7].kerbHeight},
      {"verge", plan_.ground.min + glm::vec2(2.f), 0.f},
  };
  for (const auto& spot : spots) {
    const auto hit = down(spot.at);
    ASSERT_TRUE(hit.has_value()) << spot.what;
    EXPECT_EQ(hit->object->tag(), "Ground") << spot.what;
    EXPECT_NEAR(hit->point.y, spot.height, 0.3f) << spot.what;
  }
}

TEST_F(CityPhysicsTest, BuildingsHaveRoofsAndEnterableOnesAnOpenDoorway) {
  int rooms = 0;
  for (const CityPlan::Building& building : plan_.buildings) {
    const auto roof = down(building.footprint.centre());
    ASSERT_TRUE(roof.has_value());
    EXPECT_NEAR(roof->point.y, building.height, 0.05f);
    if (!building.interior) continue;
    ++rooms;
    // From the street through the doorway, the first thing hit is the back wall.
    const glm::vec2 start = glm::vec2(building.door.x, building.door.z) + building.front * 2.f;
    const glm::vec3 inward{-building.front.x, 0.f, -building.front.y};
    const auto wall = physics_.raycast({start.x, 1.f, start.y}, inward, 100.f);
    ASSERT_TRUE(wall.has_value());
    const float depth = glm::dot(building.footprint.size(), glm::abs(building.front));
    EXPECT_NEAR(wall->distance, 2.f + depth - 0.3f, 0.05f);
  }
  EXPECT_GT(rooms, 0);
}

TEST_F(CityPhysicsTest, SmallLightThingsDroppedOnTheGroundStayOnIt) {
  // The size of a cash bundle, landing at a few metres a second, all over the flat ground:
  // a ground of triangles hundreds of metres wide lets such a thing through.
  std::vector<Ref<RigidBody>> dropped;
  for (float x = -250.f; x <= 250.f; x += 50.f) {
    for (float z = -250.f; z <= 250.f; z += 50.f) {
      const auto ground = down({x + 1.37f, z + 2.71f});
      if (!ground || ground->object->tag() != "Ground" || ground->point.y > 0.01f) continue;
      Object& o = rt_.world().create("Bundle");
      o.transform().setPosition({x + 1.37f, 0.2f, z + 2.71f});
      o.add<BoxCollider>().setSize({0.16f, 0.12f, 0.12f});
      RigidBody& body = o.add<RigidBody>();
      body.setMass(0.2f);
      body.setVelocity({0.f, -2.f, 0.f});
      dropped.emplace_back(body);
    }
  }
  ASSERT_GT(dropped.size(), 20u);
  for (int i = 0; i < 100; ++i) rt_.frame(0.02f);
  int lost = 0;
  for (const Ref<RigidBody>& body : dropped) lost += body->transform().position().y < 0.f;
  EXPECT_EQ(lost, 0);
}

}  // namespace
}  // namespace gx
