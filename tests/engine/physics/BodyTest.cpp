/*
 * Puts rigid bodies into a running physics world and checks how forces, teleports, collision
 * filters, sleep and rejected input show up in their motion. A test builds its scene with the
 * fixture's crate(), box() and floor(), changes it as game code would, advances time, and then
 * compares transforms, velocities, ray hits or log counts with values worked out by hand. Those
 * values assume the fixed 0.02 s step. Edits made through a transform, and removals, are followed
 * by at least one step before their effect is read.
 */
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace gx::test {
namespace {

using BodyTest = PhysicsFixture;

// Force and Impulse are divided by the mass, while Force and Acceleration are multiplied by the
// step time. The four cases cover both choices, so mixing up two modes gives a wrong speed.
TEST_F(BodyTest, ForceModesChangeVelocityAsTheirUnitsSay) {
  struct Case {
    ForceMode mode;
    glm::vec3 push;
    float expectedSpeed;  // after one 0.02 s step, mass 4, no gravity
  };
  const Case cases[] = {
      {ForceMode::Force, {200.f, 0.f, 0.f}, 1.f},           // 200 N / 4 kg × 0.02 s
      {ForceMode::Acceleration, {50.f, 0.f, 0.f}, 1.f},     // 50 m/s² × 0.02 s
      {ForceMode::Impulse, {8.f, 0.f, 0.f}, 2.f},           // 8 N·s / 4 kg
      {ForceMode::VelocityChange, {3.f, 0.f, 0.f}, 3.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    RigidBody& rb = crate("Crate", {0.f, 0.f, 0.f}, 4.f);
    rb.setUseGravity(false);
    rb.setAngularDrag(0.f);
    rb.addForce(c.push, c.mode);
    steps(1);
    EXPECT_NEAR(rb.velocity().x, c.expectedSpeed, 1e-3f);
    EXPECT_NEAR(rb.velocity().y, 0.f, 1e-4f);
    // The step updates velocity before position, so a crate that reaches 1 m/s in this step has
    // already moved the full 0.02 m, not half of it.
    EXPECT_NEAR(rb.transform().position().x, c.expectedSpeed * kStep, 1e-3f);
    // The next case puts its crate at the same origin, so this one has to be gone, with a step
    // run, or the two would collide.
    rt_.world().destroy(rb.object());
    steps(1);
  }
}

TEST_F(BodyTest, TorqueSpinsAboutTheGivenAxisAndRelativeTorqueFollowsTheBody) {
  RigidBody& rb = crate("Crate", {0.f, 0.f, 0.f});
  rb.setUseGravity(false);
  rb.addTorque({0.f, 2.f, 0.f}, ForceMode::VelocityChange);
  EXPECT_NEAR(rb.angularVelocity().y, 2.f, 1e-4f);
  // Clears the first spin so that the relative torque is measured alone. Velocity changes can be
  // read back without a step in between.
  rb.setAngularVelocity(glm::vec3(0.f));
  rb.transform().setRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(0.f, 0.f, 1.f)));
  steps(1);
  rb.addRelativeTorque({0.f, 1.f, 0.f}, ForceMode::VelocityChange);
  // The body's up now points along -x.
  EXPECT_NEAR(rb.angularVelocity().x, -1.f, 1e-3f);
}

TEST_F(BodyTest, ExplosionPushesAwayWeakerWithDistanceAndNotBeyondItsRadius) {
  // The distances 2, 6 and 11 m put two crates inside the 10 m radius and one outside. The crates
  // weigh 1 kg, so an impulse reads directly as a speed.
  RigidBody& near = crate("Near", {2.f, 0.f, 0.f});
  RigidBody& far = crate("Far", {0.f, 0.f, 6.f});
  RigidBody& out = crate("Out", {-11.f, 0.f, 0.f});
  for (RigidBody* rb : {&near, &far, &out}) {
    rb->setUseGravity(false);
    rb->addExplosionForce(10.f, glm::vec3(0.f), 10.f, 0.f, ForceMode::Impulse);
  }
  EXPECT_NEAR(near.velocity().x, 8.f, 1e-3f);  // 10 × (1 − 2/10)
  // 10 × (1 − 6/10) = 4, falling off linearly with the distance to the crate's centre.
  EXPECT_NEAR(far.velocity().z, 4.f, 1e-3f);
  EXPECT_EQ(out.velocity(), glm::vec3(0.f));
  RigidBody& lifted = crate("Lifted", {3.f, 0.f, 0.f});
  // The upward modifier of 3 lowers the apparent centre to (0, -3, 0). The crate at (3, 0, 0) is
  // then pushed along (3, 3, 0), which gives equal x and y speeds.
  lifted.addExplosionForce(10.f, glm::vec3(0.f), 10.f, 3.f, ForceMode::Impulse);
  EXPECT_NEAR(lifted.velocity().x, lifted.velocity().y, 1e-3f) << "pushed from 3 m below the blast";
}

TEST_F(BodyTest, GameCodeTeleportsABodyAndStepsWriteTheFallBack) {
  RigidBody& rb = crate("Crate", {0.f, 10.f, 0.f});
  steps(10);
  float y = rb.transform().position().y;
  // Free fall gives 0.196 m in 0.2 s. Adding up ten discrete steps gives about 0.216 m, and the
  // tolerance covers that difference.
  EXPECT_NEAR(y, 10.f - 0.5f * 9.81f * 0.2f * 0.2f, 0.05f);
  rb.transform().setPosition({5.f, 20.f, 0.f});
  steps(1);
  EXPECT_NEAR(rb.transform().position().x, 5.f, 1e-4f);
  EXPECT_NEAR(rb.position().y, 20.f, 0.2f);
  // Eleven steps of gravity make about -2.16 m/s. A body restarted from rest by the teleport would
  // show only about -0.2 m/s.
  EXPECT_LT(rb.velocity().y, -1.f) << "a teleport keeps the body's speed";
}

TEST_F(BodyTest, InterpolatedPoseBlendsTheLastTwoSteps) {
  RigidBody& rb = crate("Crate", {0.f, 0.f, 0.f});
  rb.setUseGravity(false);
  rb.setVelocity({1.f, 0.f, 0.f});
  steps(2);
  // Blend factor 0 is the pose before the last step and 1 the pose after it, so at 1 m/s they lie
  // 0.02 m apart.
  float before = rb.interpolatedPosition(0.f).x, after = rb.interpolatedPosition(1.f).x;
  EXPECT_NEAR(after - before, 0.02f, 1e-4f);
  EXPECT_NEAR(rb.interpolatedPosition(0.5f).x, before + 0.01f, 1e-4f);
  // Half a step of frame time leaves the world halfway to its next step. The second half completes
  // that step and brings the blend factor back to 0.
  rt_.frame(kStep / 2.f);
  EXPECT_NEAR(physics_.interpolationAlpha(), 0.5f, 1e-3f);
  rt_.frame(kStep / 2.f);
  EXPECT_NEAR(physics_.interpolationAlpha(), 0.f, 1e-3f);
}

TEST_F(BodyTest, RemovingTheBodyKeepsTheObjectAndLeavesItsColliderStatic) {
  floor();
  RigidBody& rb = crate("Crate", {0.f, 3.f, 0.f});
  steps(10);
  EXPECT_EQ(physics_.bodyCount(), 1u);
  Object& o = rb.object();
  rt_.world().destroy(rb);
  steps(1);
  // This height is taken after the removal has gone through, as the reference that 20 more steps
  // must leave unchanged.
  float y = o.transform().position().y;
  steps(20);
  EXPECT_EQ(physics_.bodyCount(), 0u);
  EXPECT_EQ(o.get<RigidBody>(), nullptr);
  EXPECT_FLOAT_EQ(o.transform().position().y, y) << "no longer falls";
  auto hit = physics_.raycast({0.f, 10.f, 0.f}, {0.f, -1.f, 0.f}, 20.f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object, &o);
  EXPECT_EQ(hit->rigidBody, nullptr);

  // And a body added again later takes the collider back, as grabbing a prop does.
  o.transform().setPosition({0.f, 3.f, 0.f});
  o.add<RigidBody>();
  steps(10);
  // Ten steps of fall cover about 0.2 m, from 3 m to roughly 2.8 m.
  EXPECT_LT(o.transform().position().y, 2.9f);
  EXPECT_EQ(physics_.raycast({0.f, 10.f, 0.f}, {0.f, -1.f, 0.f}, 20.f)->rigidBody, o.get<RigidBody>());
}

TEST_F(BodyTest, BodyWithCollisionsOffFallsThroughAndRaysMissIt) {
  floor();
  RigidBody& ghost = crate("Ghost", {0.f, 1.f, 0.f});
  ghost.setDetectCollisions(false);
  seconds(1.f);
  // One second of free fall covers about 4.9 m, so a crate that started at 1 m ends near -4 m,
  // well below the floor.
  EXPECT_LT(ghost.transform().position().y, -1.f);
  auto hit = physics_.raycast({0.f, 10.f, ghost.transform().position().z}, {0.f, -1.f, 0.f}, 100.f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object->name(), "Floor");
}

TEST_F(BodyTest, IgnoredLayersPassThroughEachOtherAndEveryOtherPairStillMeets) {
  constexpr int kPickups = 12, kBodies = 8, kProps = 10;
  physics_.ignoreLayerCollision(kPickups, kBodies);
  EXPECT_FALSE(physics_.layersCollide(kBodies, kPickups)) << "both ways";
  // Two equal slabs stand 10 m apart, and the crates dropped on them share a layer. Only the
  // slab's layer differs, so it alone decides which crate falls through.
  box("Slab", {0.f, 0.f, 0.f}, {4.f, 0.2f, 4.f}).setLayer(kBodies);
  box("Slab2", {10.f, 0.f, 0.f}, {4.f, 0.2f, 4.f}).setLayer(kProps);
  RigidBody& cash = crate("Cash", {0.f, 1.f, 0.f});
  cash.object().setLayer(kPickups);
  RigidBody& other = crate("Other", {10.f, 1.f, 0.f});
  other.object().setLayer(kPickups);
  seconds(1.f);
  EXPECT_LT(cash.transform().position().y, -1.f) << "through the slab on the ignored layer";
  // The slab's top is at 0.1 m, so a 1 m crate rests with its centre near 0.6 m.
  EXPECT_GT(other.transform().position().y, 0.5f) << "resting on the slab of another layer";
  // Rays still see what bodies pass through.
  auto hit = physics_.raycast({0.f, 10.f, 0.f}, {0.f, -1.f, 0.f}, 100.f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object->name(), "Slab");

  physics_.ignoreLayerCollision(kPickups, kBodies, false);
  EXPECT_TRUE(physics_.layersCollide(kPickups, kBodies));
}

TEST_F(BodyTest, SmallOrFastBodiesStayOnGroundMadeOfLargeTriangles) {
  // Ground with no thickness, as the city's is, and things a hand's width small or less.
  Object& ground = rt_.world().create("Ground");
  const std::vector<glm::vec3> v{{-20.f, 0.f, -20.f}, {20.f, 0.f, -20.f}, {20.f, 0.f, 20.f}, {-20.f, 0.f, 20.f}};
  // This winding makes both triangles face up: for 0, 2, 1 the edges (40, 0, 40) × (40, 0, 0) give
  // (0, 1600, 0).
  ground.add<MeshCollider>().setMesh(v, {0, 2, 1, 0, 3, 2});
  struct Case {
    glm::vec3 size;
    glm::vec3 velocity;
  };
  // The fast cases travel further in one step than their own height: 60 m/s is 1.2 m per step for
  // a 0.5 m crate, and 30 m/s is 0.6 m for a bundle 0.06 m high. Testing overlap only at the end
  // of a step could miss the ground altogether.
  const Case cases[] = {
      {{0.16f, 0.06f, 0.08f}, {0.f, 0.f, 0.f}},    // a cash bundle dropped
      {{0.16f, 0.06f, 0.08f}, {0.f, -30.f, 0.f}},  // a cash bundle shot at the ground
      {{0.1f, 0.1f, 0.1f}, {12.f, -20.f, 0.f}},    // a grenade thrown down at a slant
      {{0.5f, 0.5f, 0.5f}, {0.f, -60.f, 0.f}},     // a crate from high above
  };
  // Starting points at -16, -8, 0 and 8 stay on the 40 m ground and keep a new body clear of where
  // the earlier ones were dropped.
  float x = -16.f;
  for (const Case& c : cases) {
    Object& o = box("Small", {x, 2.f, 0.f}, c.size);
    auto& rb = o.add<RigidBody>();
    rb.setMass(0.2f);
    rb.setVelocity(c.velocity);
    x += 8.f;
    steps(60);
    // A body lying flat has its centre half its height above the ground; 1 cm of sinking is
    // allowed.
    EXPECT_GT(o.transform().position().y, 0.5f * c.size.y - 0.01f) << "size " << c.size.x << " at " << c.velocity.y << " m/s";
  }
}

TEST_F(BodyTest, GravityIsTheWorldsUnlessSwitchedOff) {
  physics_.setGravity({0.f, -2.f, 0.f});
  RigidBody& low = crate("Low", {0.f, 0.f, 0.f});
  RigidBody& none = crate("None", {5.f, 0.f, 0.f});
  none.setUseGravity(false);
  seconds(1.f);
  EXPECT_NEAR(low.velocity().y, -2.f, 0.05f);
  EXPECT_EQ(none.velocity(), glm::vec3(0.f));
  EXPECT_EQ(physics_.gravity(), glm::vec3(0.f, -2.f, 0.f));
}

TEST_F(BodyTest, RestingBodiesFallAsleepAndWakeWhenPushed) {
  floor();
  RigidBody& rb = crate("Crate", {0.f, 0.5f, 0.f});
  seconds(4.f);
  EXPECT_TRUE(rb.isSleeping());
  EXPECT_EQ(physics_.awakeBodyCount(), 0u);
  // The push has to wake the crate by itself, since isSleeping() is read before another step runs.
  rb.addForce({0.f, 5.f, 0.f}, ForceMode::VelocityChange);
  EXPECT_FALSE(rb.isSleeping());
  steps(5);
  EXPECT_GT(rb.transform().position().y, 0.6f);
}

TEST_F(BodyTest, MovingAStaticPieceWakesWhatSleepsOnIt) {
  Object& shelf = box("Shelf", {0.f, 2.f, 0.f}, {2.f, 0.2f, 2.f});
  RigidBody& rb = crate("Crate", {0.f, 2.6f, 0.f});
  seconds(4.f);
  // If the crate were still awake, its later fall would say nothing about waking.
  ASSERT_TRUE(rb.isSleeping());
  shelf.transform().setPosition({0.f, -10.f, 0.f});
  seconds(0.5f);
  // The shelf held the crate at 2.6 m. Half a second of free fall takes it down about 1.2 m, to
  // roughly 1.4 m.
  EXPECT_LT(rb.transform().position().y, 2.f);

  // Switched off, as a broken fence is, it lets go of what sleeps on it as well.
  Object& fence = box("Fence", {5.f, 2.f, 0.f}, {2.f, 0.2f, 2.f});
  RigidBody& other = crate("Other", {5.f, 2.6f, 0.f});
  seconds(4.f);
  ASSERT_TRUE(other.isSleeping());
  fence.setActive(false);
  seconds(0.5f);
  EXPECT_LT(other.transform().position().y, 2.f);
}

TEST_F(BodyTest, BadSizesAndMassesAreLoggedAndKeptSane) {
  RigidBody& rb = crate("Crate", {0.f, 0.f, 0.f}, 2.f);
  rb.setMass(-1.f);
  EXPECT_EQ(rb.mass(), 2.f);
  rb.object().get<BoxCollider>()->setSize({0.f, 1.f, 1.f});
  steps(2);
  // Two steps have run with the bad values set, so a warning repeated on every step would make
  // these counts higher than one.
  EXPECT_EQ(log_.count("warn", "Crate", "mass"), 1);
  EXPECT_EQ(log_.count("warn", "Crate", "width"), 1);
  EXPECT_TRUE(physics_.raycast({0.f, 5.f, 0.f}, {0.f, -1.f, 0.f}, 10.f).has_value());
}

}  // namespace
}  // namespace gx::test
