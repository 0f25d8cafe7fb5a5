/*
 * Checks what rays, lines and spheres find in the physics world: which collider, at what distance,
 * with which tag and body. A common scene along +z serves most tests, and its sizes give the
 * expected numbers. Other tests add moving parents, triangle meshes or invalid arguments, and
 * place them away from that scene so that its colliders do not answer the queries. The last
 * fixture starts without the scene and checks precision on one very wide box.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace gx::test {
namespace {

class QueryTest : public PhysicsFixture {
 protected:
  // Along +z from the origin: a wall on layer 3 at z=5, a trigger at z=3, a ball on layer 8
  // at z=10 that rides a body on its parent.
  void SetUp() override {
    // A box's near face is its centre less half its depth: the wall starts at 5 - 0.5 = 4.5 and
    // the trigger at 3 - 0.25 = 2.75.
    Object& wall = box("Wall", {0.f, 0.f, 5.f}, {4.f, 4.f, 1.f});
    wall.setLayer(3);
    wall.setTag("Ground");
    Object& zone = box("Zone", {0.f, 0.f, 3.f}, {2.f, 2.f, 0.5f});
    zone.get<BoxCollider>()->setIsTrigger(true);
    zone.setTag("Save");
    Object& car = rt_.world().create("Car");
    car.transform().setPosition({0.f, 0.f, 10.f});
    // Without gravity the car stays at z = 10, so the ball's distances hold in tests that run
    // frames first.
    car.add<RigidBody>().setUseGravity(false);
    // The collider sits on a child and the body on its parent, so a hit has to find the body
    // further up the tree.
    Object& shell = rt_.world().create("Shell", &car);
    shell.setLayer(8);
    shell.setTag("Car");
    shell.add<SphereCollider>().setRadius(1.f);
  }
};

TEST_F(QueryTest, RaysHitTheClosestColliderOnTheMaskedLayers) {
  struct Case {
    const char* what;
    uint32_t mask;
    QueryTriggers triggers;
    float reach;
    const char* object;  // nullptr: no hit
    float distance;
  };
  // A mask holds one bit per layer. ~(1u << 3) drops only the wall's layer, so the ray goes on to
  // the ball and meets it at 10 - 1 = 9.
  const Case cases[] = {
      {"everything but triggers", PhysicsWorld::kAllLayers, QueryTriggers::Ignore, 100.f, "Wall", 4.5f},
      {"triggers asked for", PhysicsWorld::kAllLayers, QueryTriggers::Collide, 100.f, "Zone", 2.75f},
      {"wall's layer masked out", ~(1u << 3), QueryTriggers::Ignore, 100.f, "Shell", 9.f},
      {"only the car layer", 1u << 8, QueryTriggers::Ignore, 100.f, "Shell", 9.f},
      {"a layer nothing is on", 1u << 20, QueryTriggers::Collide, 100.f, nullptr, 0.f},
      {"too short to reach", PhysicsWorld::kAllLayers, QueryTriggers::Ignore, 4.f, nullptr, 0.f},
      {"endless", PhysicsWorld::kAllLayers, QueryTriggers::Ignore, std::numeric_limits<float>::infinity(), "Wall", 4.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The direction is 2 long on purpose: reach and distance are in metres and must not scale with
    // it. If they did, a reach of 4 would stretch to 8 and hit the wall at 4.5.
    auto hit = physics_.raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 2.f}, c.reach, c.mask, c.triggers);
    if (!c.object) {
      EXPECT_FALSE(hit.has_value());
      continue;
    }
    // ASSERT leaves the test here on a miss, before the empty optional is read below.
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->name(), c.object);
    // The hit names the object twice, directly and through its collider, and the two must agree.
    EXPECT_EQ(&hit->collider->object(), hit->object);
    EXPECT_NEAR(hit->distance, c.distance, 0.02f);
    EXPECT_NEAR(hit->point.z, c.distance, 0.02f);
    EXPECT_NEAR(hit->normal.z, -1.f, 1e-3f);
  }
}

TEST_F(QueryTest, HitOnAColliderOfABodyReportsBothAndTheCollidersTag) {
  // The line comes from behind the ball, so it enters at 10 + 1 = 11 with the normal facing +z. It
  // ends at z = 8, short of the wall.
  auto hit = physics_.linecast({0.f, 0.f, 20.f}, {0.f, 0.f, 8.f});
  ASSERT_TRUE(hit.has_value());
  // The tag comes from the shell that was hit. The car that owns the body was given none.
  EXPECT_EQ(hit->collider->tag(), "Car");
  ASSERT_NE(hit->rigidBody, nullptr);
  EXPECT_EQ(hit->rigidBody->object().name(), "Car");
  EXPECT_NEAR(hit->point.z, 11.f, 0.02f);
  EXPECT_NEAR(hit->normal.z, 1.f, 1e-3f);
}

TEST_F(QueryTest, QueriesSeeObjectsMovedInEarlierFramesEvenWithoutAStep) {
  rt_.world().find("Wall")->transform().setPosition({0.f, 0.f, 7.f});
  // At time scale 0 the frame runs but no physics step does, so the wall's new place has to reach
  // the queries some other way.
  rt_.time().setTimeScale(0.f);
  rt_.frame(kStep);
  auto hit = physics_.raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, 100.f);
  ASSERT_TRUE(hit.has_value());
  // The near face is now at 7 - 0.5 = 6.5. The trigger at 2.75 is passed over because raycast
  // leaves triggers out unless asked.
  EXPECT_NEAR(hit->distance, 6.5f, 0.02f);
}

// Physics looks only at the colliders whose objects moved; one moved by its parent, or moved
// again after its new place was read, must be among them.
TEST_F(QueryTest, AStaticColliderMovedWithItsParentOrAgainIsSeenWhereItWent) {
  Object& cart = rt_.world().create("Cart");
  // The cart stands at the origin, so the board keeps an offset of 20 from it: a cart at -20 puts
  // the board at 0, and one at -30 puts it at -10.
  box("Board", {20.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, &cart);
  steps(1);
  auto boardAt = [&](float x) {
    auto hit = physics_.raycast({x, 5.f, 0.f}, {0.f, -1.f, 0.f}, 10.f);
    return hit && hit->object->name() == "Board";
  };
  // This query reads the board's first place before anything moves, so a place remembered from
  // here would show up as a failure below.
  ASSERT_TRUE(boardAt(20.f));
  cart.transform().setPosition({-20.f, 0.f, 0.f});
  steps(1);
  EXPECT_TRUE(boardAt(0.f)) << "moved with its parent";
  cart.transform().setPosition({-30.f, 0.f, 0.f});
  steps(1);
  EXPECT_TRUE(boardAt(-10.f)) << "and again, after its last place was read";
  // The old place must be empty too, or the collider would have been left behind or doubled.
  EXPECT_FALSE(boardAt(0.f));
}

TEST_F(QueryTest, OverlapFindsCollidersTouchingTheSphere) {
  // Sorted by name, so the checks do not depend on the order in which colliders are found.
  auto names = [](const std::vector<Collider*>& found) {
    std::vector<std::string> out;
    for (Collider* c : found) out.push_back(c->object().name());
    std::sort(out.begin(), out.end());
    return out;
  };
  using V = std::vector<std::string>;
  // The sphere reaches from 3.4 to 4.6: into the wall at 4.5, but past the end of the trigger at
  // 3.25.
  EXPECT_EQ(names(physics_.overlapSphere({0.f, 0.f, 4.f}, 0.6f)), V{"Wall"});
  // With radius 1.5 it spans 2.5 to 5.5 and touches both. The expected list needs its parentheses,
  // because the macro would split it at the comma.
  EXPECT_EQ(names(physics_.overlapSphere({0.f, 0.f, 4.f}, 1.5f, PhysicsWorld::kAllLayers, QueryTriggers::Collide)),
            (V{"Wall", "Zone"}));
  EXPECT_EQ(names(physics_.overlapSphere({0.f, 0.f, 8.f}, 3.f)), (V{"Shell", "Wall"}));
  EXPECT_EQ(names(physics_.overlapSphere({0.f, 0.f, 8.f}, 3.f, 1u << 8)), V{"Shell"});
  EXPECT_TRUE(physics_.overlapSphere({0.f, 50.f, 0.f}, 3.f).empty());
}

TEST_F(QueryTest, MeshCollidersAreScaledStaticGroundAndBadMeshesAreRefused) {
  // A 45° ramp of two triangles, rising towards +x, doubled in size by its object's scale.
  std::vector<glm::vec3> v{{0.f, 0.f, -1.f}, {0.f, 0.f, 1.f}, {1.f, 1.f, 1.f}, {1.f, 1.f, -1.f}};
  Object& ramp = rt_.world().create("Ramp");
  ramp.transform().setPosition({0.f, 0.f, -20.f});
  ramp.transform().setLocalScale(glm::vec3(2.f));
  ramp.add<MeshCollider>().setMesh(v, {0, 1, 2, 0, 2, 3});
  // Doubled, the ramp runs from x = 0 to 2 and rises from 0 to 2, so above x = 1 its surface is at
  // y = 1. Unscaled it would end there.
  auto hit = physics_.raycast({1.f, 5.f, -20.f}, {0.f, -1.f, 0.f}, 10.f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object, &ramp);
  EXPECT_NEAR(hit->point.y, 1.f, 1e-3f);
  // The normal of a 45° slope has x and y parts of equal size, √0.5 each. abs leaves open which
  // side it points to.
  EXPECT_NEAR(std::abs(hit->normal.x), std::sqrt(0.5f), 1e-3f);

  Object& broken = rt_.world().create("Broken");
  broken.transform().setPosition({0.f, 0.f, -30.f});
  // Index 7 points past the four vertices. The whole mesh is refused with one error, and the ray
  // below finds nothing.
  broken.add<MeshCollider>().setMesh(v, {0, 1, 7});
  EXPECT_FALSE(physics_.raycast({0.5f, 5.f, -30.f}, {0.f, -1.f, 0.f}, 10.f).has_value());
  EXPECT_EQ(log_.count("error", "Broken", "index 7"), 1);

  // Triangles cannot be part of a body: the mesh stays a collider of its own, and says so.
  Object& cart = rt_.world().create("Cart");
  cart.transform().setPosition({0.f, 0.f, -40.f});
  cart.add<MeshCollider>().setMesh(v, {0, 1, 2, 0, 2, 3});
  cart.add<RigidBody>().setIsKinematic(true);
  // Twenty steps give a warning repeated on each step the chance to show; just one is allowed.
  steps(20);
  EXPECT_EQ(log_.count("warn", "Cart", "static"), 1);
  auto onCart = physics_.raycast({0.8f, 5.f, -40.f}, {0.f, -1.f, 0.f}, 10.f);
  ASSERT_TRUE(onCart.has_value());
  // This ramp is not scaled, so the height equals x: 0.8 at x = 0.8.
  EXPECT_NEAR(onCart->point.y, 0.8f, 1e-3f);
  EXPECT_EQ(onCart->rigidBody, nullptr);
}

TEST_F(QueryTest, BadQueriesAreLoggedAndFindNothing) {
  EXPECT_FALSE(physics_.raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, 10.f).has_value());
  EXPECT_FALSE(physics_.raycast({std::numeric_limits<float>::quiet_NaN(), 0.f, 0.f}, {0.f, 0.f, 1.f}, 10.f));
  // The centre lies inside the wall, so the empty result comes from the negative radius and not
  // from empty space.
  EXPECT_TRUE(physics_.overlapSphere({0.f, 0.f, 5.f}, -1.f).empty());
  // One warning for the direction without length and one for the NaN origin.
  EXPECT_EQ(log_.count("warn", "ray"), 2);
  EXPECT_EQ(log_.count("warn", "overlap"), 1);
}

}  // namespace
}  // namespace gx::test

namespace gx::test {
namespace {

// Has no scene of its own, so the block is the only collider.
class WideBoxRayTest : public PhysicsFixture {};

// A shot at a wall or a probe down onto a city block lands on the surface, not centimetres
// short of it, however wide the box.
TEST_F(WideBoxRayTest, RaysLandOnTheSurfaceOfLargeBoxes) {
  // The top face is at y = 0 and the sides at ±150, so the last ray comes down one metre from two
  // edges. The tolerance is 1 mm, against the 2 cm most distances above are allowed.
  box("Block", {0.f, -0.5f, 0.f}, {300.f, 1.f, 300.f});
  for (glm::vec3 from : {glm::vec3(0.f, 10.f, 0.f), glm::vec3(137.f, 3.f, -91.f), glm::vec3(-149.f, 50.f, 149.f)}) {
    auto hit = physics_.raycast(from, {0.f, -1.f, 0.f}, 100.f, PhysicsWorld::kAllLayers, QueryTriggers::Ignore);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, 0.f, 1e-3f) << from.x << " " << from.z;
    EXPECT_NEAR(hit->distance, from.y, 1e-3f);
  }
}

}  // namespace
}  // namespace gx::test
