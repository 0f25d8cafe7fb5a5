/*
 * Checks what a blast does to people, the player, cars, loose bodies and fences, and the delayed
 * events around it: fuses, fences coming back and dropped cash vanishing. Each test builds an
 * OnFootFixture, places its subjects with the helpers below, then calls the director directly or
 * through the explode console line. director() dereferences a singleton unchecked, so a fixture
 * must exist before it is called. Pushes are read straight after the blast, before another frame
 * can change them, while delays are tested by simulating to just before the due moment and then up
 * to or past it.
 */
#include <gtest/gtest.h>

#include <string>
#include <nlohmann/json.hpp>

#include "content/cast/CastLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/TriangleMesh.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/RigidBody.h"
#include "game/director/DirectorCommands.h"
#include "game/population/ManAI.h"
#include "game/vehicles/FenceBreaker.h"
#include "tests/support/OnFootFixture.h"

namespace {

using gx::test::OnFootFixture;

GameManager& director() { return *GameManager::Instance; }

// A pedestrian of the cast, whose ragdoll takes the death push on its hips.
ManAI& castPedestrian(OnFootFixture& f, glm::vec3 at) {
  // The frame run after ManAI is added lets the new man start up before a test blasts him.
  gx::Object& man = f.world().instantiate(gx::CastLibrary(f.world()).pedestrian(0, 0), at, glm::quat(1.f, 0.f, 0.f, 0.f));
  ManAI& ai = man.add<ManAI>();
  f.ctx.frames(1);
  return ai;
}

// Just enough of a person for a blast to kill.
ManAI& bystander(OnFootFixture& f, glm::vec3 at) {
  // No ragdoll is added and no frame is run here, so this man serves only for alive-or-dead
  // checks, and his caller has to simulate before relying on him.
  gx::Object& man = f.world().create("Man");
  man.setTag("PPL");
  man.transform().setPosition(at);
  man.add<gx::CapsuleCollider>();
  return man.add<ManAI>();
}

// A fence of two panels side by side along x, as the city builds them.
gx::Object& fence(OnFootFixture& f, glm::vec3 at) {
  gx::Object& root = f.world().create("Fence");
  root.transform().setPosition(at);
  // The panels are 2 m wide and centred at -1 and 1, so they meet at 0 and span 4 m; a centre at
  // 0.55 is half the height and stands them on the ground. The tag is on the panels, yet it is the
  // root that is switched off when one breaks.
  for (float x : {-1.f, 1.f}) {
    gx::Object& piece = f.world().create("Panel", &root);
    piece.setTag("Fence");
    piece.transform().setLocalPosition({x, 0.55f, 0.f});
    piece.add<gx::BoxCollider>().setSize({2.f, 1.1f, 0.12f});
  }
  return root;
}

TEST(Explosion, PushOnPeopleAndHarmToThePlayerFallOffWithDistance) {
  struct Case {
    const char* what;
    bool person;
    float distance, radius, strength;
    float expected;  // push for a person, health lost for the player
  };
  // At strength 1 the push falls from 400 at 2 m to 100 at 8 m. The rocket's row stands at 11 m,
  // outside a radius of 10 but inside 12.5, and must still give 200.
  const Case cases[] = {
      {"person near a grenade", true, 2.f, 10.f, 1.f, 400.f},
      {"person far from a grenade", true, 8.f, 10.f, 1.f, 100.f},
      {"person beyond a grenade's reach, in a rocket's", true, 11.f, 12.5f, 2.f, 200.f},
      {"player at 3.5 m", false, 3.5f, 10.f, 1.f, 80.f},
      {"player at 0.5 m", false, 0.5f, 10.f, 1.f, 95.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new fixture for each case gives the player his full 100 health again and leaves no earlier
    // victim in the world.
    OnFootFixture f;
    if (c.person) {
      const glm::vec3 feet{40.f, 0.f, 0.f};
      ManAI& man = castPedestrian(f, feet);
      // The blast is set off on the low-x side of the man, so a push away from it must have a
      // positive x.
      director().MakeExplosion(feet - glm::vec3(c.distance, 0.f, 0.f), c.radius, c.strength);
      EXPECT_FALSE(man.IsAlive) << "100 damage kills";
      // Speed times mass is the momentum the push gave, which makes the figure comparable whatever
      // the hips weigh. The tolerance is 2 percent, so 400 accepts 392 to 408.
      gx::RigidBody& hips = *man.object().get<gx::Ragdoll>()->bodies().front();
      const glm::vec3 push = hips.velocity() * hips.mass();
      EXPECT_NEAR(glm::length(push), c.expected, c.expected * 0.02f);
      EXPECT_GT(push.x, 0.f) << "away from the blast";
    } else {
      const glm::vec3 at = f.player().transform().position();
      director().MakeExplosion(at + glm::vec3(c.distance, 0.f, 0.f), c.radius, c.strength);
      EXPECT_EQ(100 - f.player().health, static_cast<int>(c.expected));
    }
  }
}

TEST(Explosion, CarsFlyAtThirtyWhateverTheBlastAndOnlySpinHarderFromARocket) {
  OnFootFixture f;
  gx::Object& car = f.world().create("Car");
  car.transform().setPosition({0.f, 0.8f, 20.f});
  auto& body = car.add<gx::RigidBody>();
  body.setMass(1200.f);
  // The tag and collider sit on a child while the rigid body is on the root, so the blast has to
  // find its way from the part it touches up to the body that moves.
  gx::Object& shell = f.world().create("Body", &car);
  shell.setTag("Car");
  shell.add<gx::BoxCollider>().setSize({1.8f, 1.2f, 4.f});
  f.ctx.frames(1);

  const glm::vec3 blast{4.f, 0.8f, 20.f};
  glm::vec3 spin[2];
  const float strengths[2] = {1.f, 2.f};
  for (int i = 0; i < 2; ++i) {
    // Both velocities are cleared so the second blast is measured from rest, like the first. No
    // frame runs between the two, so the car has not moved and the spins can be compared.
    body.setVelocity(glm::vec3(0.f));
    body.setAngularVelocity(glm::vec3(0.f));
    director().MakeExplosion(blast, i == 0 ? 10.f : 12.5f, strengths[i]);
    EXPECT_NEAR(glm::length(body.velocity()), 30.f, 1e-3f);
    EXPECT_LT(body.velocity().x, -29.f) << "away from the blast";
    spin[i] = body.angularVelocity();
  }
  // Without this check, a blast that gave no spin at all would pass the next line, as twice zero
  // is zero.
  EXPECT_GT(glm::length(spin[0]), 0.f);
  EXPECT_NEAR(glm::length(spin[1]), 2.f * glm::length(spin[0]), 1e-4f);
}

TEST(Explosion, GrenadesBlowInThrowOrderEachWhereItLies) {
  OnFootFixture f;
  GameManager& gm = director();
  // Each man stands about a metre from where one grenade is let go and some 19 m from the other,
  // so a death tells which grenade went off.
  ManAI& nearFirst = bystander(f, {10.f, 0.f, 20.f});
  ManAI& nearSecond = bystander(f, {-10.f, 0.f, 20.f});
  gx::Object& hand = f.world().create("Hand");
  hand.transform().setPosition({9.f, 0.5f, 20.f});
  // With a fuse of 2, this grenade is due at 2.0 s and the next, thrown at 1.0 s, at 3.0 s. The
  // checks fall at 1.9, 2.1, 2.8 and 3.0 s.
  gm.SpawnGrenade(hand, glm::vec3(0.f), 2.f);
  f.ctx.simulate(1.0);
  // The same hand moves away before the second throw, so the first blast must come from the
  // grenade's own place and not from the hand's.
  hand.transform().setPosition({-9.f, 0.5f, 20.f});
  gm.SpawnGrenade(hand, glm::vec3(0.f), 2.f);
  ASSERT_EQ(gm.activeGrenades.size(), 2u);
  // The list drops a grenade once it has blown, so the test keeps its own Refs, which turn false
  // when their object is destroyed.
  gx::Ref<gx::Object> first = gm.activeGrenades[0], second = gm.activeGrenades[1];

  f.ctx.simulate(0.9);
  EXPECT_TRUE(nearFirst.IsAlive);
  f.ctx.simulate(0.2);
  EXPECT_FALSE(nearFirst.IsAlive);
  EXPECT_TRUE(nearSecond.IsAlive) << "20 m away from the first blast";
  EXPECT_FALSE(first);
  EXPECT_TRUE(second);
  f.ctx.simulate(0.7);
  EXPECT_TRUE(nearSecond.IsAlive);
  f.ctx.simulate(0.2);
  EXPECT_FALSE(nearSecond.IsAlive);
  EXPECT_FALSE(second);
  EXPECT_TRUE(gm.activeGrenades.empty());
}

TEST(Explosion, LooseBodiesFlyAtThirtyTimesTheStrengthFromTheConsole) {
  OnFootFixture f;
  DirectorCommands::registerAll(f.rt());
  gx::Object& crate = f.world().create("Crate");
  crate.transform().setPosition({0.f, 0.5f, 10.f});
  crate.add<gx::BoxCollider>().setSize(glm::vec3(1.f));
  auto& body = crate.add<gx::RigidBody>();
  f.ctx.frames(1);
  struct Case {
    const char* line;
    bool ok;
    float speed;
  };
  // The blast at z = 7 is 3 m behind the crate, so the push shows in z. Leaving out radius and
  // strength gives the same 30 as strength 1, and doubling the strength doubles the speed. The
  // third line is 10 m away with a radius of 5. Refused lines must leave the crate at rest.
  const Case cases[] = {
      {"explode 0 0.5 7", true, 30.f},
      {"explode 0 0.5 7 10 2", true, 60.f},
      {"explode 0 0.5 20 5", true, 0.f},  // out of reach
      {"explode 0 0.5", false, 0.f},
      {"explode 0 0.5 x", false, 0.f},
      {"explode 0 0.5 7 -1", false, 0.f},
      {"explode 0 0.5 7 nan", false, 0.f},
  };
  for (const Case& c : cases) {
    body.setVelocity(glm::vec3(0.f));
    const auto r = f.ctx.console(c.line);
    EXPECT_EQ(r.ok, c.ok) << c.line << ": " << r.output;
    EXPECT_NEAR(body.velocity().z, c.speed, 1e-3f) << c.line;
  }
}

TEST(Fences, BrokenFencesComeBackAMinuteLaterInTheOrderTheyBroke) {
  OnFootFixture f;
  DirectorCommands::registerAll(f.rt());
  gx::Object& first = fence(f, {0.f, 0.f, 20.f});
  gx::Object& second = fence(f, {0.f, 0.f, -20.f});
  f.ctx.frames(1);
  // Handing over one panel takes down the whole fence. This one is due back at 60 s and the
  // second, broken at 10 s, at 70 s; the checks fall at 59.9, 60.1, 69.8 and 70.0 s.
  director().BreakFence(*first.findChild("Panel"));
  EXPECT_FALSE(first.activeSelf());
  f.ctx.simulate(10.0);
  // A blast reaching both panels breaks that fence once.
  director().MakeExplosion({0.f, 0.5f, -19.f}, 10.f, 1.f);
  EXPECT_FALSE(second.activeSelf());
  // The count is 2 and not 3, though the blast reached both panels of the second fence.
  EXPECT_EQ(f.rt().console().state()["director"]["fencesDown"], 2);

  f.ctx.simulate(49.9);
  EXPECT_FALSE(first.activeSelf());
  f.ctx.simulate(0.2);
  EXPECT_TRUE(first.activeSelf());
  EXPECT_FALSE(second.activeSelf());
  f.ctx.simulate(9.7);
  EXPECT_FALSE(second.activeSelf());
  f.ctx.simulate(0.2);
  EXPECT_TRUE(second.activeSelf());
  EXPECT_TRUE(director().fences.empty());
}

TEST(Fences, ACarDrivesThroughAFenceWithOneCrash) {
  OnFootFixture f;
  gx::Object& down = fence(f, {30.f, 0.f, 20.f});
  gx::Object& car =
      f.world().instantiate(gx::CastLibrary(f.world()).car(gx::CarKind::Compact), {30.f, 0.05f, 8.f},
                            glm::quat(1.f, 0.f, 0.f, 0.f));
  car.add<FenceBreaker>();
  // A second on the ground lets the car settle on its wheels before it is given its speed.
  f.ctx.simulate(1.0);
  gx::RigidBody& body = *car.get<gx::RigidBody>();
  body.setVelocity({0.f, 0.f, 15.f});
  // At a steady 15 m/s the car would cover 22.5 m, from z = 8 to about 30, with the fence at 20.
  // The limits below leave room for rolling losses but not for a collision with the panels.
  f.ctx.simulate(1.5);
  EXPECT_FALSE(down.activeSelf());
  EXPECT_GT(car.transform().position().z, 25.f);
  EXPECT_GT(body.velocity().z, 8.f) << "the body never met the fence";
  int crashes = 0;
  // Each comparison adds 0 or 1, so this counts the crash sounds; two panels went down together
  // but only one may be heard.
  for (const gx::PlayRecord& p : f.rt().system<gx::AudioSystem>()->plays())
    crashes += p.sourceName == FenceBreaker::kCrashSoundName;
  EXPECT_EQ(crashes, 1);
}

TEST(Cash, ABlastVictimBurstsABundleThatLandsByTheBodyAndGoesAfterFortySeconds) {
  OnFootFixture f;
  // The city's ground is a thin triangle mesh, the easiest floor for a light thing to fall through.
  gx::Object& deck = f.world().create("Deck");
  deck.transform().setPosition({40.f, 2.f, 0.f});
  // Two triangles make a 20 by 20 m square, with the corners ordered so that both faces point up.
  // The deck is 2 m high, so a bundle that slipped through it would end up well below the height
  // checked later.
  deck.add<gx::MeshCollider>().setMesh(std::make_shared<const gx::TriangleMesh>(gx::TriangleMesh{
      {{-10.f, 0.f, -10.f}, {10.f, 0.f, -10.f}, {10.f, 0.f, 10.f}, {-10.f, 0.f, 10.f}}, {0, 2, 1, 0, 3, 2}}));
  const glm::vec3 feet{40.f, 2.f, 0.f};
  castPedestrian(f, feet);
  director().MakeExplosion(feet - glm::vec3(2.f, 0.f, 0.f), 10.f, 1.f);
  gx::Object* bundle = f.world().findWithTag("Money");
  ASSERT_NE(bundle, nullptr);
  // Exact equality works because no frame has run since the bundle appeared, a metre above the
  // feet.
  EXPECT_EQ(bundle->transform().position(), feet + glm::vec3(0.f, 1.f, 0.f));
  const glm::vec3 v = bundle->get<gx::RigidBody>()->velocity();
  // The upward speed is one of two fixed values, not a range, while the sideways speeds may be
  // anything up to 2.2 either way.
  EXPECT_TRUE(v.y == 4.f || v.y == 6.f) << v.y;
  EXPECT_LE(std::abs(v.x), 2.2f);
  EXPECT_LE(std::abs(v.z), 2.2f);
  gx::Ref<gx::Object> watch = *bundle;
  // It starts inside the ragdoll's hips, yet the body flying off must not fling it away.
  f.ctx.simulate(3.0);
  const glm::vec3 landed = watch->transform().position();
  EXPECT_NEAR(landed.y, feet.y + 0.05f, 0.1f);
  EXPECT_LT(glm::distance(glm::vec2(landed.x, landed.z), glm::vec2(feet.x, feet.z)), 5.f);
  // This brings the total to 39.9 s, and the next step to 40.1, either side of the bundle's forty
  // seconds.
  f.ctx.simulate(36.9);
  EXPECT_TRUE(watch);
  f.ctx.simulate(0.2);
  EXPECT_FALSE(watch);
}

}  // namespace
