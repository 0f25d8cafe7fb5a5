/*
 * Tests slow motion, explosions and doors of the FxManager, and the random picks of the
 * AudioManager. Slow motion changes the time scale, the physics step, the sound pitch and the
 * on-screen charge together, so the tests check that they also return together. The managers are
 * reached through their Instance pointers after the fixture has set up the scene.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/core/Math.h"
#include "engine/ui/UiImage.h"
#include "game/world/AudioManager.h"
#include "tests/support/OnFootFixture.h"

namespace {

using gx::test::OnFootFixture;

float mixerPitch(OnFootFixture& f) {
  float p = 0.f;
  f.rt().system<gx::AudioSystem>()->mixer().getFloat("MyPitch", p);
  return p;
}

TEST(SlowMotion, TheButtonStartsItAndTheChargeRunsOutIntoNormalTime) {
  // With the run's settings present: the look takes the player's sensitivity, not its own.
  OnFootFixture f(true);
  FxManager& fx = *FxManager::Instance;
  const float sensitivity = ProgressManager::Instance->sensitivity;
  ASSERT_NE(sensitivity, 10.f) << "the setting must differ from the built-in 10";
  ASSERT_FLOAT_EQ(f.look().sensitivity, sensitivity);
  f.ui().Aim();  // halves the sensitivity; the end of slow motion restores the start value
  fx.SloMoButton();
  EXPECT_TRUE(fx.IsSlowMo);
  EXPECT_FLOAT_EQ(f.rt().time().timeScale(), fx.scale);
  // The physics step shrinks with the time scale, which keeps the number of steps per real second
  // the same: at a scale of 0.5 a step is 0.01, still 50 a second.
  EXPECT_FLOAT_EQ(f.rt().time().fixedDeltaTime(), 0.02f * fx.scale);
  EXPECT_LT(mixerPitch(f), 1.f);
  EXPECT_TRUE(UIManager::shown(f.ui().slowMoTxt));
  // 20 of charge at 3 per second of scaled time.
  f.ctx.simulate(6.0);
  EXPECT_TRUE(fx.IsSlowMo);
  // 20 - 6 * 3 = 2 is left, which fills a tenth of the slider.
  EXPECT_NEAR(fx.slowMoTimer, 2.f, 0.1f);
  EXPECT_NEAR(f.ui().slowMoSlider->fillAmount, fx.slowMoTimer / 20.f, 1e-5f);
  // The remaining 2 last two thirds of a second, so the charge runs out within this one.
  f.ctx.simulate(1.0);
  EXPECT_FALSE(fx.IsSlowMo);
  EXPECT_EQ(f.rt().time().timeScale(), 1.f);
  EXPECT_FLOAT_EQ(f.rt().time().fixedDeltaTime(), 0.02f);
  EXPECT_FLOAT_EQ(mixerPitch(f), 1.f);
  EXPECT_FALSE(UIManager::shown(f.ui().slowMoTxt));
  EXPECT_FLOAT_EQ(f.look().sensitivity, sensitivity);
  // Refills at half a unit per second.
  const float empty = fx.slowMoTimer;
  f.ctx.simulate(4.0);
  EXPECT_NEAR(fx.slowMoTimer - empty, 2.f, 0.05f);
}

TEST(SlowMotion, TabAndTheButtonEndItAndAnEmptyChargeCannotStartIt) {
  OnFootFixture f;
  FxManager& fx = *FxManager::Instance;
  fx.SloMoButton();
  f.rt().input().keyDown(gx::Key::Tab);
  f.ctx.frames(1);
  EXPECT_FALSE(fx.IsSlowMo);
  fx.SloMoButton();
  // The first press starts it and the second ends it.
  fx.SloMoButton();
  EXPECT_FALSE(fx.IsSlowMo);
  fx.slowMoTimer = 0.f;
  fx.SloMoButton();
  EXPECT_FALSE(fx.IsSlowMo);
}

TEST(SlowMotion, ShortSlowMotionEndsAfterItsDelayOnlyWhenOff) {
  OnFootFixture f;
  FxManager& fx = *FxManager::Instance;
  fx.SloMoShort(0.5f, 0.3f);
  EXPECT_TRUE(fx.isInvoking("NormalMo"));
  // Clears the call scheduled above, so the last check sees only what the second SloMoShort does.
  // With full slow motion on, it must not schedule an early end.
  fx.cancelInvoke();
  fx.SLowMo(0.5f);
  fx.SloMoShort(0.5f, 0.3f);
  EXPECT_FALSE(fx.isInvoking("NormalMo"));
}

TEST(FxEffects, AnExplosionWhileOnePlaysGetsACopyThatGoesAfterFiveSeconds) {
  OnFootFixture f;
  FxManager& fx = *FxManager::Instance;
  fx.PlayExplposionPs({1.f, 0.f, 0.f});
  EXPECT_EQ(fx.explosionPs->transform().position(), glm::vec3(1.f, 0.f, 0.f));
  fx.PlayExplposionPs({5.f, 0.f, 0.f});
  f.ctx.frames(1);
  auto copies = [&] {
    int n = 0;
    // Counts explosion objects at the top level of the world. The manager's own one is not among
    // them, since the count returns to 0.
    for (const auto& r : f.world().roots()) n += r->name() == "explosionPs";
    return n;
  };
  EXPECT_EQ(copies(), 1);
  EXPECT_EQ(fx.explosionPs->transform().position(), glm::vec3(1.f, 0.f, 0.f));
  f.ctx.simulate(5.1);
  EXPECT_EQ(copies(), 0);
}

TEST(FxDoors, ClosedOpensOpenClosesHalfOpenKeepsItsTargetAndTheSoundPlays) {
  struct Case {
    float yaw;
    float target;
  };
  // A yaw near 0 counts as closed and opens to 150, one near 150 goes back to 0, and 80 is
  // neither, so the 42 set beforehand must survive.
  for (const Case c : {Case{0.5f, 150.f}, Case{150.5f, 0.f}, Case{80.f, 42.f}}) {
    OnFootFixture f;
    FxManager& fx = *FxManager::Instance;
    fx.doorTargetRot = 42.f;
    gx::Object& door = f.world().create("Door");
    door.transform().setLocalEulerAngles({0.f, c.yaw, 0.f});
    fx.OpenDoor(door);
    EXPECT_FLOAT_EQ(fx.doorTargetRot, c.target) << c.yaw;
    bool sound = false;
    for (const gx::PlayRecord& p : f.rt().system<gx::AudioSystem>()->plays()) sound |= p.clip.find("door") != std::string::npos;
    EXPECT_TRUE(sound);
    f.ctx.simulate(2.0);
    // The angle is brought into the range from 0 to 360 first, so that -210 would count as 150.
    EXPECT_NEAR(gx::math::repeat(door.transform().localEulerAngles().y, 360.f), c.target, 0.5f);
  }
}

TEST(AudioManager, RandomPicksComeFromTheirListAndAnEmptyListGivesNothing) {
  OnFootFixture f;
  AudioManager& a = *AudioManager::Instance;
  EXPECT_EQ(a.GetRandomScream(), a.manScream.front());
  for (int i = 0; i < 20; ++i) {
    // The pick is random, so either sound is accepted, and repeated draws give a stray pick a
    // chance to show.
    auto pick = a.GetRandomFromArray(a.fearSounds);
    EXPECT_TRUE(pick == a.fearSounds[0] || pick == a.fearSounds[1]);
  }
  EXPECT_EQ(a.GetRandomFromArray({}), nullptr);
}

}  // namespace
