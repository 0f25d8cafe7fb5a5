/*
 * Plays the wanted level and one officer's gun handling through a Town. The first test raises the
 * level through GameManager, counts the officers AIManager put among the world's roots, then
 * reports deaths through SubtractPolice. The second builds an armed template by hand, instantiates
 * it and lets frames pass until the copy stands still, since the pistol is looked for only after
 * that.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "game/population/ManAI.h"
#include "tests/game/population/Town.h"

namespace {

TEST(Police, TwoPerStepShootersFromLevelThreeAndEachPairKilledTakesAStepBack) {
  Town town({{5.f, 0.f, 0.f}});
  for (int level = 1; level <= 5; ++level) town.gm->WantedLevelUp();
  // One call past the top: the level stays at 5 and no pair is added, so five levels of two
  // officers make 10.
  town.gm->WantedLevelUp();
  EXPECT_EQ(town.gm->wantedLevel, 5);
  EXPECT_EQ(town.ai->AlivePolice, 10);
  int shooters = 0, officers = 0;
  for (const auto& root : town.rt->world().roots()) {
    if (ManAI* m = root->get<ManAI>(); m && m->IsPolice) {
      ++officers;
      shooters += m->IsShooter;
    }
  }
  EXPECT_EQ(officers, 10);
  EXPECT_EQ(shooters, 6) << "levels 3, 4 and 5";

  town.ai->SubtractPolice();
  EXPECT_EQ(town.gm->wantedLevel, 5) << "the first of a pair changes nothing";
  town.ai->SubtractPolice();
  EXPECT_EQ(town.gm->wantedLevel, 4);
  town.gm->wantedLevel = 0;  // as the video clears it with officers alive
  // These two deaths complete a pair at level 0, which must not take the level to -1.
  town.ai->SubtractPolice();
  town.ai->SubtractPolice();
  EXPECT_EQ(town.gm->wantedLevel, 0);
}

// The gear hangs deep in the hand, as the cast builds it; each copy handles its own.
TEST(Police, AnOfficerStandingToShootHoldsThePistolAndFlashesItsMuzzleAtEachShot) {
  Town town({{5.f, 0.f, 0.f}});
  gx::World& world = town.rt->world();
  gx::Object& tmpl = world.createTemplate("cop");
  tmpl.add<gx::NavAgent>();
  ManAI& gear = tmpl.add<ManAI>();
  gear.IsPolice = true;
  gear.IsShooter = true;
  gx::Object& hand = world.create("LowerArm.R", &world.create("UpperArm.R", &world.create("Hips", &tmpl)));
  gear.bat = world.create("Bat", &hand);
  gear.pistol = world.create("Pistol", &hand);
  gear.muzzle = world.create("Muzzle", gear.pistol.get());
  gear.pistol->setActive(false);
  gear.muzzle->setActive(false);
  gx::Object& copy = world.instantiate(tmpl, {10.f, 0.f, 0.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
  ManAI& m = *copy.get<ManAI>();
  ASSERT_NE(m.pistol.get(), gear.pistol.get());
  town.seconds(1.1f);
  ASSERT_TRUE(copy.get<gx::NavAgent>()->isStopped()) << "a shooter 10 m off stands";
  EXPECT_TRUE(m.pistol->activeSelf());
  EXPECT_FALSE(m.bat->activeSelf());
  m.Shoot();
  // The muzzle hangs under the pistol, so it shows only while both are active. Afterwards
  // activeSelf is read, which proves the muzzle itself was switched off and not merely hidden with
  // the pistol.
  EXPECT_TRUE(m.muzzle->activeInHierarchy());
  town.seconds(0.15f);
  EXPECT_FALSE(m.muzzle->activeSelf());
  EXPECT_FALSE(gear.pistol->activeSelf()) << "the template's own gear is left alone";
  // Killed within the flash of a shot, the body does not keep it lit.
  m.Shoot();
  m.Die({}, true, false);
  town.seconds(0.2f);
  EXPECT_FALSE(m.muzzle->activeSelf());
}

}  // namespace
