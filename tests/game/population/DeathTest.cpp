/*
 * Checks what a person's death or injury sets off: the wanted level, the choice of a reaction,
 * dropped cash, and the replacement of removed bodies. Each test starts a Town, adds or picks a
 * victim, and hurts it directly through Die, TakeDamage or HitByCar. Results are read from the
 * GameManager and from the AIManager's lists. Removal and replacement need time to pass, while the
 * wanted level and the reaction are read straight after the blow.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "game/population/Culler.h"
#include "game/population/ManAI.h"
#include "tests/game/population/Town.h"

namespace {

int wantedAfterKilling(bool police, bool chasing) {
  Town town({{5.f, 0.f, 0.f}});
  gx::Object& victim = town.rt->world().create("victim");
  ManAI& m = victim.add<ManAI>();
  m.IsPolice = police;
  m.IsChasingPlayer = chasing;
  if (police) town.ai->AlivePolice = 1;
  town.seconds(0.1f);
  m.Die({}, true, false);
  // The second call must change nothing: one innocent killed gives a level of 1, not 2.
  m.Die({}, true, false);
  return town.gm->wantedLevel;
}

TEST(Death, OnlyAnInnocentRaisesTheWantedLevel) {
  EXPECT_EQ(wantedAfterKilling(false, false), 1);
  EXPECT_EQ(wantedAfterKilling(false, true), 0) << "one that attacked the player";
  EXPECT_EQ(wantedAfterKilling(true, true), 0) << "an officer";
}

TEST(Death, AnInnocentKilledOutrightAlwaysRaisesTheWantedLevel) {
  Town town({{5.f, 0.f, 0.f}});
  // Forty victims: with a reaction drawn first, four in ten would die as fighters.
  for (int k = 0; k < 40; ++k) {
    ManAI& m = town.rt->world().create("victim").add<ManAI>();
    // Reset for each victim, so every kill has to raise the level from 0 by itself.
    town.gm->wantedLevel = 0;
    m.TakeDamage(100, {}, false);
    EXPECT_FALSE(m.IsAlive);
    EXPECT_FALSE(m.IsChasingPlayer);
    EXPECT_EQ(town.gm->wantedLevel, 1) << k;
  }
}

TEST(Death, TheFirstHitChoosesAReactionAndLaterHitsChooseNothingNew) {
  Town town({{5.f, 0.f, 0.f}});
  int ducking = 0, fleeing = 0, hunting = 0;
  for (int k = 0; k < 200; ++k) {
    gx::Object& o = town.rt->world().create("hurt");
    ManAI& m = o.add<ManAI>();
    m.TakeDamage(20, {}, false);
    EXPECT_EQ(m.health, 80);
    const std::string first = m.mode();
    m.TakeDamage(20, {}, false);
    // The reaction is drawn once, on the first hit. A second draw would often give another mode
    // and fail here.
    EXPECT_EQ(m.mode(), first);
    ducking += first == "ducking";
    fleeing += first == "fleeing";
    hunting += first == "hunting";
  }
  // No fourth outcome exists: every hurt person must be in one of the three modes.
  EXPECT_EQ(ducking + fleeing + hunting, 200);
  // The middles are 15, 45 and 40 percent of 200 people. Each margin is about three standard
  // deviations, wide enough for chance but not for swapped odds.
  EXPECT_NEAR(ducking, 30, 15);
  EXPECT_NEAR(fleeing, 90, 22);
  EXPECT_NEAR(hunting, 80, 22);
}

TEST(Death, CashAboveTheBodyWhichGoesOnlyOnceThePlayerIsFarAndIsReplaced) {
  Town town({{5.f, 0.f, 0.f}});
  gx::World& world = town.rt->world();
  gx::Object& cash = world.createTemplate("cash");
  cash.setTag("Money");
  town.gm->cash = cash;
  gx::Object& body = *town.ai->alivePeople.front();
  // Kept as a copy, since the body is gone by the end while its place is still needed to move the
  // player and check the cash.
  const glm::vec3 at = body.transform().position();
  body.get<ManAI>()->TakeDamage(100, {}, true);
  EXPECT_EQ(town.ai->alivePeople.size(), 14u);
  gx::Object* dropped = world.findWithTag("Money");
  ASSERT_NE(dropped, nullptr);
  EXPECT_EQ(dropped->transform().position(), at + glm::vec3(0.f, 1.f, 0.f));

  // The reference turns false once the body is destroyed, which a plain pointer could not tell.
  gx::Ref<gx::Object> watch = body;
  town.seconds(20.f);
  EXPECT_TRUE(watch) << "the player is near";
  // The player now stands 41 m from where the body fell. The list, which went from 15 to 14 at the
  // death, must be back at 15 once the body is removed.
  town.player().transform().setPosition(at + glm::vec3(41.f, 0.f, 0.f));
  town.seconds(3.2f);
  EXPECT_FALSE(watch);
  EXPECT_EQ(town.ai->alivePeople.size(), 15u);
}

TEST(Death, EveryRemovedBodyButAnOfficersBringsANewWalker) {
  struct Case {
    const char* who;
    int newWalkers;
  };
  for (const Case c : {Case{"officer", 0}, Case{"idle", 1}, Case{"shopkeeper", 1}}) {
    SCOPED_TRACE(c.who);
    Town town({{5.f, 0.f, 0.f}}, [](gx::World& world) {
      gx::Object& markers = world.create("Markers");
      world.create("IdlePerson_0", &world.create("IdlePeople", &markers)).transform().setPosition({1.f, 0.f, 2.f});
      world.create("Shopkeeper_0", &world.create("Shopkeepers", &markers)).transform().setPosition({3.f, 0.f, 4.f});
    });
    if (std::string(c.who) == "officer") town.ai->SpawnPoPos(1);
    town.seconds(0.1f);
    gx::Object* person = std::string(c.who) == "idle"         ? town.ai->idlePeople.front().get()
                         : std::string(c.who) == "shopkeeper" ? town.ai->shopPeople.front().get()
                                                              : nullptr;
    // The officer is not picked from a list as the others are, so it is searched for among the
    // active root objects.
    if (!person)
      for (const auto& root : town.rt->world().roots())
        if (ManAI* m = root->get<ManAI>(); m && m->IsPolice && root->activeSelf()) person = root.get();
    ASSERT_NE(person, nullptr);
    auto& culler = town.rt->world().create("Body", person).add<Culler>();
    // Counted before the death. The victims are not taken from this list, so a replacement shows
    // as exactly one more walker.
    const size_t walkers = town.ai->alivePeople.size();
    person->get<ManAI>()->TakeDamage(100, {}, false);
    // Called by hand, so the test need not move the player away and wait for the body to be
    // removed.
    culler.DestroyMe();
    town.seconds(0.1f);
    EXPECT_EQ(town.ai->alivePeople.size(), walkers + static_cast<size_t>(c.newWalkers));
  }
}

TEST(Death, AnOfficerStandsACarUnderTwoMetresASecondAndTrafficTakesNoBlame) {
  Town town({{5.f, 0.f, 0.f}});
  gx::World& world = town.rt->world();
  gx::Object& car = world.create("car");
  auto& body = car.add<gx::RigidBody>();
  // The collider sits on a child while the velocity belongs to the body on its parent, so HitByCar
  // has to look up the hierarchy for the speed.
  gx::Object& shell = world.create("Body", &car);
  shell.setTag("Car");
  auto& collider = shell.add<gx::BoxCollider>();
  struct Case {
    float speed;
    bool alive;
  };
  // The limit itself kills: an officer survives 1.5 m/s but not exactly 2.
  for (const Case c : {Case{1.5f, true}, Case{2.f, false}}) {
    gx::Object& o = world.create("officer");
    ManAI& m = o.add<ManAI>();
    m.IsPolice = true;
    town.ai->AlivePolice = 2;
    body.setVelocity({c.speed, 0.f, 0.f});
    m.HitByCar(collider);
    EXPECT_EQ(m.IsAlive, c.alive) << c.speed;
    // Health stays at 100 even for the officer who dies, because a car kills outright and not
    // through damage.
    EXPECT_EQ(m.health, 100);
  }
  gx::Object& o = world.create("walker");
  ManAI& m = o.add<ManAI>();
  body.setVelocity({0.5f, 0.f, 0.f});
  m.HitByCar(collider);
  EXPECT_FALSE(m.IsAlive) << "anyone but an officer falls to any car";
  EXPECT_EQ(town.gm->wantedLevel, 0) << "not the player's car";
}

}  // namespace
