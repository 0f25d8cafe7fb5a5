/*
 * Loads the boot scene with the desktop host and the interface, and checks which panels show and
 * what a touch at the middle of the screen would hit. A host call or a change in the Loader sets
 * the state, a few frames let the screen follow it, and only then is it checked. The fixture adds
 * both systems before it loads the scene.
 */
#include <gtest/gtest.h>

#include "content/SceneCatalog.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DesktopHost.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/startup/Loader.h"
#include "tests/support/TestRuntime.h"

namespace gx::test {
namespace {

// The real boot scene with the desktop host and the interface, on a phone-shaped screen.
class BootScreens : public ::testing::Test {
 protected:
  BootScreens() : run(TestRuntime::Setup{.screen = {2340, 1080}}), rt(run.rt()) {
    // Registered under the HostActivity type, while the pointer keeps the DesktopHost type, which
    // the tests need to read overlay().
    host = &rt.addSystemAs<HostActivity, DesktopHost>(rt);
    ui = &rt.addSystem<UiSystem>(rt);
    defineScenes(rt.scenes());
    rt.scenes().loadNow(0);
    frames(2);
  }
  void frames(int n) { run.frames(n); }
  // A name that is not in the world gives false, just as a hidden object does, so a misspelt name
  // would pass a check that something is hidden.
  bool shown(const char* name) {
    Object* o = rt.world().findAny(name);
    return o && o->activeInHierarchy();
  }
  void tap(const char* name) {
    // A failed ASSERT leaves only this helper; the test that called it goes on.
    ASSERT_TRUE(rt.console().execute(std::string("ui tap ") + name).ok) << name;
    frames(2);
  }
  // Half of the 2340 by 1080 screen set in the constructor.
  Object* hitAtCentre() { return ui->layout().hitTest({1170.f, 540.f}); }

  TestRuntime run;
  Runtime& rt;
  DesktopHost* host = nullptr;
  UiSystem* ui = nullptr;
};

TEST_F(BootScreens, RewardedVideoOffersWatchAndSkipThenCountsDown) {
  EXPECT_FALSE(shown("HostPanel"));
  host->call("GameVideo1", "4");
  frames(2);
  ASSERT_TRUE(shown("HostPanel"));
  EXPECT_TRUE(shown("Watch"));
  EXPECT_TRUE(shown("Skip"));
  EXPECT_FALSE(shown("Close"));
  EXPECT_EQ(rt.world().findAny("HostTitle")->get<Text>()->text, host->overlay()->title);

  tap("Watch");
  EXPECT_TRUE(host->overlay()->watching);
  EXPECT_FALSE(shown("Watch"));
  EXPECT_EQ(rt.world().findAny("HostCountdown")->get<Text>()->text, "5 秒");
  // The length of the video in frames, at 60 a second, and two more for the panel to go away.
  frames(static_cast<int>(DesktopHost::kVideoSeconds * 60) + 2);
  EXPECT_FALSE(host->overlay());
  EXPECT_FALSE(shown("HostPanel"));

  host->call("GameVideo1", "4");
  frames(2);
  tap("Skip");
  EXPECT_FALSE(host->overlay());
  EXPECT_FALSE(shown("HostPanel"));
}

TEST_F(BootScreens, AdvertsAndPanelsCloseAndHoldTouchesWhileShown) {
  host->call("KeFu");
  frames(2);
  EXPECT_TRUE(shown("Close"));
  EXPECT_FALSE(shown("Watch"));
  ASSERT_NE(hitAtCentre(), nullptr) << "the overlay keeps touches off the game";
  tap("Close");
  EXPECT_FALSE(host->overlay());
  frames(1);
  EXPECT_EQ(hitAtCentre(), nullptr);
}

TEST_F(BootScreens, LoadingScreenFollowsTheLoadersOpacity) {
  frames(70);  // the boot step has opened the menu
  CanvasGroup& group = *rt.world().findAny("LoadingScreen")->get<CanvasGroup>();
  EXPECT_EQ(group.alpha, 0.f);
  // The menu's own elements may lie there; the hidden loading screen must not.
  auto inLoadingScreen = [&] { return hitAtCentre() && hitAtCentre()->getInParent<CanvasGroup>() == &group; };
  EXPECT_FALSE(inLoadingScreen());

  Loader::Instance->StartLoading(2, 1);
  // Three frames catch the fade partway, where the screen can be compared with the Loader's own
  // value. With the five that follow, eight frames are enough to reach full opacity.
  frames(3);
  EXPECT_NEAR(group.alpha, Loader::Instance->group, 1e-6);
  EXPECT_GT(group.alpha, 0.f);
  frames(5);
  EXPECT_EQ(group.alpha, 1.f);
  ASSERT_NE(hitAtCentre(), nullptr) << "a visible loading screen takes the touches";
  EXPECT_TRUE(hitAtCentre()->getInParent<CanvasGroup>() == &group);

  // Set by hand, so the fade out is tested without waiting for a scene to load.
  Loader::Instance->IsLoading = false;  // as the new scene does when it starts
  frames(8);
  EXPECT_EQ(group.alpha, 0.f);
  EXPECT_FALSE(inLoadingScreen());
}

}  // namespace
}  // namespace gx::test
