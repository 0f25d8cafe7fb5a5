/*
 * Follows a humanoid ragdoll from life to death and back. While alive its bodies are kinematic,
 * follow the bones and stay out of Bullet's world; setDead(true) brings them in to fall, and
 * setDead(false) takes them out again. The tests run a few frames, switch that state, push the
 * first body and let time pass, then read where the bodies lie and whether they sleep. Copies made
 * from a template must live and die separately.
 */
#include <iterator>
#include <vector>

#include "engine/physics/BulletAccess.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/RagdollBuilder.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace gx::test {
namespace {

class RagdollTest : public PhysicsFixture {
 protected:
  Ragdoll& man(glm::vec3 at) {
    Object& root = rt_.world().create("Man");
    root.transform().setPosition(at);
    return buildHumanoidRagdoll(root);
  }
  // The first body is the hips, which stand 1 m above the root while the person is alive.
  float hipsY(Ragdoll& r) { return r.bodies().front()->transform().position().y; }
};

TEST_F(RagdollTest, BuilderMakesTheNamedBoneTreeTaggedForShots) {
  Ragdoll& r = man({0.f, 0.f, 0.f});
  auto bodies = r.bodies();
  // ASSERT, because the loop indexes the bone names by the number of bodies.
  ASSERT_EQ(bodies.size(), Ragdoll::kBoneNames.size());
  for (size_t i = 0; i < bodies.size(); ++i) {
    EXPECT_EQ(bodies[i]->object().name(), Ragdoll::kBoneNames[i]);
    EXPECT_EQ(bodies[i]->object().tag(), "NPC");
  }
  Object& root = r.object();
  EXPECT_NE(root.findChild("Hips/Spine/Head"), nullptr);
  EXPECT_NE(root.findChild("Hips/Spine/UpperArm.L/LowerArm.L"), nullptr);
  EXPECT_NE(root.findChild("Hips/UpperLeg.R/LowerLeg.R"), nullptr);
  EXPECT_NEAR(root.findChild("Hips/Spine/Head")->transform().position().y, 1.7f, 0.1f) << "the neck of a 1.8 m adult";
}

TEST_F(RagdollTest, AliveItFollowsTheBonesAndTouchesNothing) {
  floor();
  Ragdoll& r = man({0.f, 0.f, 0.f});
  // 30 steps are 0.6 s, in which a free fall under earth's gravity would cover well over a metre.
  steps(30);
  EXPECT_NEAR(hipsY(r), 1.f, 1e-4f) << "kinematic: no falling";
  for (RigidBody* rb : r.bodies()) {
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_FALSE(rb->detectCollisions());
  }
  r.object().transform().setPosition({3.f, 0.f, 0.f});
  steps(1);
  EXPECT_NEAR(r.bodies().front()->position().x, 3.f, 1e-4f);
  // The ray passes at hip height through the place the person was just moved to, so it would hit
  // if the bones could be hit at all.
  EXPECT_FALSE(physics_.raycast({3.f, 1.f, -5.f}, {0.f, 0.f, 1.f}, 10.f).has_value()) << "shots pass through";
}

// A crowd's living bones must cost the physics step nothing: they stay out of Bullet's
// world until the person dies, and leave it again on coming back to life.
TEST_F(RagdollTest, LivingBonesWaitOutsideTheWorldUntilDeath) {
  floor();
  Ragdoll& r = man({0.f, 0.f, 0.f});
  steps(2);
  auto inWorld = [&] {
    size_t n = 0;
    // Counts the bodies that have a Bullet body; the comparison adds 0 or 1.
    for (RigidBody* rb : r.bodies()) n += bulletBody(*rb) != nullptr;
    return n;
  };
  EXPECT_EQ(inWorld(), 0u);
  r.setDead(true);
  // No step runs between setDead and this count: the bodies must enter the world within the call
  // itself, and leave it the same way below.
  EXPECT_EQ(inWorld(), Ragdoll::kBoneNames.size());
  seconds(2.f);
  EXPECT_LT(hipsY(r), 0.5f);
  r.setDead(false);
  EXPECT_EQ(inWorld(), 0u);
  r.object().transform().setPosition({4.f, 0.f, 0.f});
  steps(1);
  EXPECT_NEAR(r.bodies().front()->position().x, 4.f, 0.5f) << "back on its object, wherever the fall left it";
}

TEST_F(RagdollTest, DeadItFallsLimpAndTheFirstBodyTakesTheBlow) {
  floor();
  Ragdoll& r = man({0.f, 0.f, 0.f});
  steps(2);
  // Death comes before the blow, since a kinematic body does not answer to impulses.
  r.setDead(true);
  r.addImpulseToFirstBody({0.f, 0.f, 200.f});
  seconds(3.f);
  EXPECT_LT(hipsY(r), 0.5f) << "lies on the floor";
  EXPECT_GT(hipsY(r), 0.f) << "and not under it";
  EXPECT_GT(r.bodies().front()->transform().position().z, 0.5f);
  // The limbs stay together.
  glm::vec3 hips = r.bodies().front()->transform().position();
  for (RigidBody* rb : r.bodies()) EXPECT_LT(glm::length(rb->transform().position() - hips), 1.2f) << rb->object().name();
  // The ray starts 3 m above the hips and must meet the body before the floor, which has no NPC
  // tag.
  auto hit = physics_.raycast(hips + glm::vec3(0.f, 3.f, 0.f), {0.f, -1.f, 0.f}, 5.f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->tag(), "NPC");
}

// Bodies lying in the street must cost nothing: each would otherwise take a full step of its
// own for as long as it lies there, its head and hands trembling against their limits.
TEST_F(RagdollTest, ABodyAtRestSleepsUntilSomethingMovesIt) {
  floor();
  // The first one just collapses without a push; the others are thrown in different directions, so
  // they come to rest in different poses.
  const glm::vec3 blows[] = {{0.f, 0.f, 0.f}, {0.f, 0.f, 200.f}, {150.f, 0.f, 0.f}, {-120.f, 80.f, 60.f},
                             {0.f, 0.f, -250.f}, {90.f, 0.f, 90.f}};
  std::vector<Ragdoll*> dead;
  // The people stand 5 m apart, from x = -12 to 13, on a floor that reaches to ±20.
  for (size_t i = 0; i < std::size(blows); ++i) dead.push_back(&man({-12.f + 5.f * static_cast<float>(i), 0.f, 0.f}));
  steps(2);
  for (size_t i = 0; i < dead.size(); ++i) {
    dead[i]->setDead(true);
    dead[i]->addImpulseToFirstBody(blows[i]);
  }
  steps(10);
  // Still awake after 0.2 s, which shows that the sleep checked later comes from lying still and
  // not from the start.
  for (Ragdoll* r : dead) EXPECT_FALSE(r->bodies().front()->isSleeping()) << "falling";
  seconds(8.f);
  for (size_t i = 0; i < dead.size(); ++i)
    for (RigidBody* rb : dead[i]->bodies()) EXPECT_TRUE(rb->isSleeping()) << "body " << i << ", " << rb->object().name();

  Ragdoll& kicked = *dead[1];
  const float before = kicked.bodies().front()->transform().position().x;
  kicked.addImpulseToFirstBody({300.f, 100.f, 0.f});
  steps(10);
  // Only the first body is pushed, yet all of them must wake, or sleeping limbs would hold back
  // the one that moves.
  for (RigidBody* rb : kicked.bodies()) EXPECT_FALSE(rb->isSleeping()) << rb->object().name();
  EXPECT_GT(kicked.bodies().front()->transform().position().x, before + 0.1f) << "the kick moves it";
  seconds(8.f);
  for (RigidBody* rb : kicked.bodies()) EXPECT_TRUE(rb->isSleeping()) << "asleep again: " << rb->object().name();
}

TEST_F(RagdollTest, CopiesOfATemplateRagdollAreTheirOwn) {
  floor();
  Object& tmpl = rt_.world().createTemplate("Person");
  buildHumanoidRagdoll(tmpl);
  // glm's quaternion takes w first, so this is no rotation.
  Object& a = rt_.world().instantiate(tmpl, {0.f, 0.f, 0.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
  Object& b = rt_.world().instantiate(tmpl, {5.f, 0.f, 0.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
  a.get<Ragdoll>()->setDead(true);
  seconds(2.f);
  EXPECT_LT(a.findChild("Hips")->transform().position().y, 0.5f);
  EXPECT_NEAR(b.findChild("Hips")->transform().position().y, 1.f, 1e-4f);
  // Two sets for two copies: the template adds none, while b's living bodies count although they
  // are outside Bullet's world.
  EXPECT_EQ(physics_.bodyCount(), 2 * Ragdoll::kBoneNames.size());
}

}  // namespace
}  // namespace gx::test
