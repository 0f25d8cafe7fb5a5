/*
 * Boots the real scenes and follows Loader and ProgressManager from the boot scene through the
 * menu to the city. Each test lets simulated time pass, asks for a scene through one of the two
 * managers, and watches the scene number, the IsLoading flag, the music and how visible the
 * loading screen is. Both managers are reached through their static Instance, so a Booted must
 * exist before they are used. The delay before a load counts game time, which is why the time
 * scale matters here.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "content/SceneCatalog.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Object.h"
#include "game/startup/Loader.h"
#include "game/startup/ProgressManager.h"
#include "tests/support/SceneTestContext.h"

namespace {

// The real scene catalogue on a test runtime, booted into scene 0.
struct Booted {
  gx::test::SceneTestContext ctx;
  Booted() {
    // Set before scene 0 is loaded, because ProgressManager takes its maxRes from the device when
    // it starts.
    ctx.rt().device().screen = ctx.rt().device().nativeResolution = {2340, 1080};
    ctx.rt().addSystem<gx::AudioSystem>(ctx.rt(), gx::AudioSystem::chooseBackend(true));
    defineScenes(ctx.rt().scenes());
    ctx.rt().scenes().loadNow(0);
    ctx.frames(2);  // built at the end of the first frame, started in the second
  }
  Loader& loader() { return *Loader::Instance; }
  gx::AudioSource& music() { return *Loader::Instance->aud; }
  int musicStarts() {
    int n = 0;
    // Counts entries in the play record, so a start still counts after the music has stopped;
    // isPlaying tells only the present state.
    for (const gx::PlayRecord& p : ctx.rt().system<gx::AudioSystem>()->plays()) n += p.clip == "loading_music_loop";
    return n;
  }
  // The city builds a piece per frame: step until the background load has swapped it in.
  void finishLoading() {
    // A load asked for with no delay begins only on the next frame, so without this step the loop
    // could see nothing loading and end at once. The limit of 600 frames turns a load that never
    // ends into a failed scene check instead of a hang.
    ctx.frames(1);
    for (int i = 0; i < 600 && ctx.rt().scenes().loading(); ++i) ctx.frames(1);
  }
  int scene() { return ctx.rt().scenes().current(); }
};

}  // namespace

TEST(BootFlow, BootSceneOpensTheMenuAfterOneSecondWithoutTheLoadingScreen) {
  Booted b;
  ASSERT_TRUE(ProgressManager::Instance);
  EXPECT_EQ(ProgressManager::Instance->maxRes, glm::vec2(2340.f, 1080.f));
  b.ctx.simulate(0.9);
  EXPECT_EQ(b.scene(), 0);
  b.ctx.simulate(0.2);
  EXPECT_EQ(b.scene(), 1);
  EXPECT_FALSE(b.loader().IsLoading);
  EXPECT_EQ(b.musicStarts(), 0);
  // The boot object outlives the change; its managers stay the same ones.
  ProgressManager* pm = ProgressManager::Instance.get();
  ASSERT_NE(b.ctx.world().find("ProgressManager"), nullptr);
  // A further scene change must neither destroy the manager nor put a second one in its place,
  // hence the comparison with the pointer kept from before.
  b.ctx.rt().scenes().loadNow(2);
  b.ctx.frames(2);
  EXPECT_EQ(ProgressManager::Instance.get(), pm);
}

TEST(BootFlow, RestartCountsTheDeathAndReloadsTheCityAtOnceAtNormalSpeed) {
  Booted b;
  b.ctx.simulate(1.1);
  // The clock is stopped to show that Restart sets it going again. The count, the log line and the
  // time scale are checked before another frame runs, so the call itself must do all three.
  b.ctx.rt().time().setTimeScale(0.f);
  ProgressManager::Instance->Restart();
  EXPECT_EQ(ProgressManager::Instance->deaths, 1);
  EXPECT_EQ(b.ctx.log().count("info", "Deaths: 1"), 1);
  EXPECT_EQ(b.ctx.rt().time().timeScale(), 1.f);
  b.finishLoading();
  EXPECT_EQ(b.scene(), 2);
}

TEST(BootFlow, ReportsGoToTheAnalyticsFile) {
  Booted b;
  ProgressManager::Instance->ReportGunPurchase("AK47");
  ProgressManager::Instance->ReportFoundCassette();
  // The file is read while the runtime is still alive, so each report has to be on disk by now,
  // one JSON object per line in the order of the calls.
  std::ifstream in(b.ctx.rt().analytics().file());
  std::string first, second;
  std::getline(in, first);
  std::getline(in, second);
  EXPECT_EQ(nlohmann::json::parse(first)["event"], "Bought Gun: AK47");
  EXPECT_EQ(nlohmann::json::parse(second)["event"], "Cassette Found");
}

TEST(LoadingScreen, ShowsForTheDelayThenLoadsAndFadesOutWhenTheSceneStarts) {
  Booted b;
  b.ctx.simulate(1.1);
  ASSERT_EQ(b.scene(), 1);
  ProgressManager::Instance->LoadGameScene();  // scene 2 after 2 s
  EXPECT_TRUE(b.loader().IsLoading);
  EXPECT_EQ(b.musicStarts(), 1);
  EXPECT_TRUE(b.music().isPlaying());
  EXPECT_TRUE(b.music().loop);
  b.ctx.simulate(0.1);
  EXPECT_NEAR(b.loader().group, 1.f, 1e-4f) << "fully shown within 0.1 s";
  // 0.1 and 1.8 make 1.9 s, just short of the 2 s delay; the next 0.2 s carries it past.
  b.ctx.simulate(1.8);
  EXPECT_EQ(b.scene(), 1) << "still waiting out the delay";
  EXPECT_NEAR(b.music().volume, 1.f, 1e-4f) << "the music is up after 1 s";
  b.ctx.simulate(0.2);
  b.finishLoading();
  EXPECT_EQ(b.scene(), 2);
  b.ctx.frames(2);
  EXPECT_FALSE(b.loader().IsLoading) << "the new scene's first code clears the flag";
  b.ctx.simulate(0.1);
  EXPECT_NEAR(b.loader().group, 0.f, 1e-4f);
  // The screen is gone after about 0.1 s, while the music has lost only about a tenth. The bound
  // of 0.7 leaves room for the frames already run since the scene started.
  EXPECT_GT(b.music().volume, 0.7f) << "the music fades over a whole second";
  EXPECT_TRUE(b.music().isPlaying());
  b.ctx.simulate(1.0);
  EXPECT_EQ(b.music().volume, 0.f);
  EXPECT_FALSE(b.music().isPlaying()) << "faded out, it stops";
  // The next load plays it again from the start.
  ProgressManager::Instance->LoadMenuScene();
  EXPECT_EQ(b.musicStarts(), 2);
}

TEST(LoadingScreen, RequestEdgeCases) {
  {
    SCOPED_TRACE("a zero delay loads on the next frame");
    Booted b;
    b.loader().StartLoading(2, 0);
    b.ctx.frames(1);
    EXPECT_TRUE(b.ctx.rt().scenes().loading());
    b.finishLoading();
    EXPECT_EQ(b.scene(), 2);
  }
  {
    SCOPED_TRACE("a second request while loading is dropped");
    Booted b;
    b.loader().StartLoading(3, 0);
    // Scene 3 was asked for first and wins. The dropped request must not start the music again
    // either.
    b.loader().StartLoading(2, 0);
    b.finishLoading();
    EXPECT_EQ(b.scene(), 3);
    EXPECT_EQ(b.musicStarts(), 1);
  }
  {
    SCOPED_TRACE("a delay under a stopped clock never loads");
    Booted b;
    b.ctx.rt().time().setTimeScale(0.f);
    b.loader().StartLoading(2, 2);
    // With a time scale of 0 the 2 s never count down, however many frames run, and the loading
    // flag stays set.
    b.ctx.frames(600);
    EXPECT_EQ(b.scene(), 0);
    EXPECT_TRUE(b.loader().IsLoading);
  }
}

TEST(LoadingScreen, PicturesAreReshuffledAndAnimatedWhileLoading) {
  Booted b;
  b.ctx.simulate(1.1);
  Loader& l = b.loader();
  ASSERT_TRUE(l.backG && l.tovo);
  // Ten degrees a second about z, so the one simulated second below turns the background by 10.
  l.backR = {0.f, 0.f, 10.f};
  l.StartLoading(2, 2);
  gx::Object* back = l.backG.get();
  gx::Object* tovo = l.tovo.get();
  EXPECT_TRUE(back->activeSelf() && tovo->activeSelf());
  EXPECT_FLOAT_EQ(tovo->transform().localPosition().x, -265.f);
  int shown = 0;
  for (auto& bg : l.backgrounds) shown += bg->activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 1) << "only the chosen background shows";
  // Half of the 2 s delay, so the pictures are still on screen and have moved for exactly one
  // second: 0.1 units along x for tovo and 200 degrees for the icon.
  b.ctx.simulate(1.0);
  EXPECT_NEAR(tovo->transform().localPosition().x, -265.f + 0.1f, 1e-3f);
  // The scale moves as one vector step of 0.01 per second, shared by the three axes.
  EXPECT_NEAR(back->transform().localScale().x, 1.f - 0.01f / std::sqrt(3.f), 1e-4f);
  EXPECT_NEAR(back->transform().localEulerAngles().z, 10.f, 0.1f);
  EXPECT_NEAR(l.loadingIcon->transform().localEulerAngles().z, 200.f, 0.5f);
}
