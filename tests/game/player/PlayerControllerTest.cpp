#include <gtest/gtest.h>

#include <vector>

#include "content/cast/CastLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Math.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "game/economy/Inventory.h"
#include "game/population/AIManager.h"
#include "game/population/ManAI.h"
#include "game/population/PoliceTrigger.h"
#include "game/vehicles/MobileInputGet.h"
#include "tests/support/OnFootFixture.h"

namespace {

using gx::test::OnFootFixture;

bool played(gx::Runtime& rt, const std::string& clip) {
  for (const gx::PlayRecord& p : rt.system<gx::AudioSystem>()->plays())
    if (p.clip.find(clip) != std::string::npos) return true;
  return false;
}

TEST(PlayerDamage, UnitsCostFiveHealthAndAFlashOnlyWhenSomethingWasLost) {
  struct Case {
    std::vector<int> blows;
    int health;
    bool alive;
    bool hurt;
  };
  const Case cases[] = {
      {{0}, 100, true, false},      // a police shot that rolled 0
      {{3}, 85, true, true},
      {{10, 10}, 0, false, true},   // 100 -> 50 -> 0 kills on the second blow
      {{19}, 5, true, true},
  };
  for (const Case& c : cases) {
    OnFootFixture f;
    for (int units : c.blows) f.player().TakeDamage(units);
    EXPECT_EQ(f.player().health, c.health);
    EXPECT_EQ(f.player().IsAlive, c.alive);
    EXPECT_EQ(f.ui().anim->getBool("Hurt"), c.hurt);
    EXPECT_FLOAT_EQ(f.ui().healthBarImg->fillAmount, std::max(0, c.health) / 100.f);
  }
}

TEST(PlayerDamage, DeadPlayersTakeNoMoreDamage) {
  OnFootFixture f;
  f.player().TakeDamage(20);
  f.player().TakeDamage(5);
  EXPECT_EQ(f.player().health, 0);
}

TEST(PlayerHealing, ThreePointsUpTo100Only) {
  const std::pair<int, int> cases[] = {{97, 100}, {98, 98}, {99, 99}, {100, 100}, {40, 43}};
  for (auto [before, after] : cases) {
    OnFootFixture f;
    f.player().health = before;
    f.player().Heal();
    EXPECT_EQ(f.player().health, after) << before;
  }
}

TEST(PlayerHealing, FirstAfterTenSecondsThenEveryEight) {
  OnFootFixture f;
  f.player().health = 50;
  f.ctx.simulate(9.8 - f.rt().time().time());
  EXPECT_EQ(f.player().health, 50);
  f.ctx.simulate(0.4);
  EXPECT_EQ(f.player().health, 53);
  f.ctx.simulate(8.0);
  EXPECT_EQ(f.player().health, 56);
}

TEST(PlayerFall, DamageByAirTimeOnLandingUnderNormalGravityOnly) {
  struct Case {
    float airTime;
    float gravity;
    int health;
  };
  const Case cases[] = {
      {1.0f, -9.81f, 100}, {1.01f, -9.81f, 60}, {1.12f, -9.81f, 60}, {2.0f, -9.81f, 20},
      {2.5f, -9.81f, 0},   {1.5f, -3.f, 100},
  };
  for (const Case& c : cases) {
    OnFootFixture f;
    f.ctx.simulate(0.3);
    ASSERT_TRUE(f.player().charCtrl->isGrounded());
    f.physics().setGravity({0.f, c.gravity, 0.f});
    f.player().airTime = c.airTime;
    f.ctx.simulate(0.05);
    EXPECT_EQ(f.player().health, c.health) << c.airTime << " s at " << c.gravity;
    EXPECT_EQ(f.player().airTime, 0.f);
  }
}

TEST(PlayerFall, ARealDropFromSevenMetresHurtsButDoesNotKill) {
  OnFootFixture f;
  f.player().transform().setPosition({0.f, 8.f, 0.f});
  f.ctx.simulate(2.0);
  EXPECT_LT(f.player().health, 100);
  EXPECT_TRUE(f.player().IsAlive);
}

TEST(PlayerDeath, OnFootTheRagdollTakesOverAndTheGameStops) {
  OnFootFixture f;
  f.player().TakeDamage(20);
  EXPECT_FALSE(f.player().IsAlive);
  EXPECT_FALSE(f.player().object().activeSelf());
  EXPECT_TRUE(f.player().PlayerRagdoll->activeSelf());
  EXPECT_NEAR(f.player().PlayerRagdoll->transform().position().y, f.player().transform().position().y - 1.f, 1e-4f);
  EXPECT_EQ(f.rt().time().timeScale(), 0.f);
  EXPECT_TRUE(UIManager::shown(f.ui().GameOverUIObj));
  EXPECT_FALSE(f.ui().gameOverTxt->text.empty());
  EXPECT_TRUE(played(f.rt(), "wasted"));
  EXPECT_FALSE(played(f.rt(), "explosion"));
  EXPECT_FALSE(FxManager::Instance->explosionPs->isPlaying());
}

TEST(PlayerDeath, WhileDrivingTheCarCameraGoesAndTheCarBlowsUp) {
  OnFootFixture f;
  gx::Object& carCam = f.world().create("CarCamera");
  carCam.setTag("MainCamera");
  carCam.add<gx::Camera>();
  GameManager::Instance->InTheCar = true;
  f.player().object().setActive(false);  // hidden while driving
  f.player().TakeDamage(20);
  EXPECT_FALSE(carCam.activeSelf());
  EXPECT_TRUE(FxManager::Instance->explosionPs->isPlaying());
  EXPECT_TRUE(played(f.rt(), "explosion"));
  EXPECT_TRUE(UIManager::shown(f.ui().GameOverUIObj));
}

TEST(PlayerRevive, RewardedVideoSavesShowsTheAdvertAndReloadsTheCity) {
  OnFootFixture f(true);
  f.player().TakeDamage(20);
  f.player().ReStartVedio();
  EXPECT_EQ(f.ctx.hostCalls("GameVideo1"), 1);
  f.ctx.simulate(1.0);
  EXPECT_TRUE(UIManager::shown(f.ui().GameOverUIObj)) << "no reward, no revival";
  f.reward();
  f.ctx.frames(1);
  EXPECT_EQ(Inventory::Instance->savesRequested, 1);
  EXPECT_EQ(f.ctx.hostCalls("ChaPing"), 1);
  EXPECT_EQ(ProgressManager::Instance->deaths, 1);
  EXPECT_EQ(f.rt().time().timeScale(), 1.f);
  f.ctx.simulate(1.0);
  ASSERT_EQ(f.rt().scenes().current(), 2);
  EXPECT_EQ(f.player().health, 100);
  EXPECT_TRUE(f.player().IsAlive);
  EXPECT_FALSE(UIManager::shown(f.ui().GameOverUIObj));
}

TEST(PlayerRevive, BackToTheMenuRestartsTimeAndLoadsTheMenu) {
  OnFootFixture f(true);
  f.player().TakeDamage(20);
  f.player().CutMoneyReStart();
  EXPECT_EQ(f.rt().time().timeScale(), 1.f);
  f.ctx.simulate(3.0);
  EXPECT_EQ(f.rt().scenes().current(), 1);
  EXPECT_EQ(f.ctx.hostCalls("GameVideo1"), 0);
}

TEST(PlayerVideoHealth, RefillsWithoutReviving) {
  OnFootFixture f;
  f.player().TakeDamage(12);
  f.player().VideoAddHp();
  f.reward();
  f.ctx.frames(1);
  EXPECT_EQ(f.player().health, 100);
  EXPECT_FLOAT_EQ(f.ui().healthBarImg->fillAmount, 1.f);
}

TEST(PlayerAim, HalvesTheSensitivityAndRestoresTheStartingValue) {
  OnFootFixture f;
  const float start = f.look().iniSensitivity;
  f.ui().Aim();
  EXPECT_TRUE(f.player().IsAiming);
  EXPECT_TRUE(f.player().anim->getBool("Aim"));
  EXPECT_FLOAT_EQ(f.look().sensitivity, start * 0.5f);
  f.look().sensitivity = 1.f;  // slow motion or a setting may have changed it meanwhile
  f.ui().Aim();
  EXPECT_FALSE(f.player().anim->getBool("Aim"));
  EXPECT_FLOAT_EQ(f.look().sensitivity, start);
}

TEST(PlayerTriggers, ReactByTheTagOfWhatThePlayerWalksInto) {
  OnFootFixture f;
  auto zone = [&](const std::string& tag, gx::Object* parent = nullptr) -> gx::Object& {
    gx::Object& o = f.world().create("Zone" + tag, parent);
    o.setTag(tag);
    o.transform().setPosition({5.f, 1.f, 0.f});
    auto& box = o.add<gx::BoxCollider>();
    box.setSize({2.f, 3.f, 2.f});
    box.setIsTrigger(true);
    return o;
  };
  gx::Object& car = f.world().create("Car");
  car.add<MobileInputGet>();
  zone("CDoor", &car);
  zone("Inter");
  zone("Save");
  auto walkTo = [&](float x) {
    f.player().transform().setPosition({x, 0.95f, 0.f});
    f.ctx.simulate(0.1);
  };
  walkTo(5.f);
  EXPECT_EQ(GameManager::Instance->carToDrive.get(), car.get<MobileInputGet>());
  EXPECT_TRUE(UIManager::shown(f.ui().driveButton));
  EXPECT_TRUE(AIManager::Instance->distancesMinimized);
  EXPECT_EQ(Inventory::Instance->savesRequested, 1);
  EXPECT_EQ(f.ctx.hostCalls("ChaPing"), 1);
  EXPECT_NE(f.world().find("SavedNotice"), nullptr);
  walkTo(-5.f);
  EXPECT_FALSE(GameManager::Instance->carToDrive);
  EXPECT_FALSE(UIManager::shown(f.ui().driveButton));
  EXPECT_FALSE(AIManager::Instance->distancesMinimized);
  EXPECT_EQ(Inventory::Instance->savesRequested, 1);

  // A car switched off (culled, removed) while the player stands at its door lets him go.
  walkTo(5.f);
  ASSERT_TRUE(GameManager::Instance->carToDrive);
  car.setActive(false);
  EXPECT_FALSE(GameManager::Instance->carToDrive);
  EXPECT_FALSE(UIManager::shown(f.ui().driveButton));
}

}  // namespace

namespace {

// A walker of the cast coming the other way, with its behaviour as the city gives it.
ManAI& walkerAhead(OnFootFixture& f, float ahead) {
  gx::Object& person = f.world().instantiate(gx::CastLibrary(f.world()).pedestrian(0, 0), {0.f, 0.f, ahead},
                                             gx::math::euler({0.f, 180.f, 0.f}));
  ManAI& man = person.add<ManAI>();
  person.findChild("HitTrigger")->add<PoliceTrigger>();
  f.ctx.frames(2);
  return man;
}

TEST(PlayerBump, WalkingIntoAWalkerMakesItStumbleAndCryOut) {
  OnFootFixture f;
  ManAI& man = walkerAhead(f, 3.f);
  f.rt().input().setAxis("Vertical", 1.f);
  f.ctx.simulate(1.5);
  f.rt().input().setAxis("Vertical", 0.f);
  EXPECT_GT(f.player().transform().position().z, 0.5f) << "the player walked";
  EXPECT_TRUE(played(f.rt(), "bark_ouch") || played(f.rt(), "bark_help")) << "no fear cry";
  EXPECT_FALSE(man.CanHit) << "a walker only stumbles";
}

}  // namespace
