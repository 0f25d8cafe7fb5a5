/*
 * Checks which game events ask the Android host for an advert or a service screen, and which must
 * not. Components are placed in a bare world and driven by clicks, by switching objects on and
 * off, or by simulated time. The recording host in the test context keeps the calls, and the tests
 * compare their method names and numbers. Counts run on through a test, so each expected value
 * includes the calls before it.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/host/AndroidTool.h"
#include "game/host/CloseButton.h"
#include "game/host/EnabledAD.h"
#include "game/host/ShowAD.h"
#include "game/host/TimerADCon.h"
#include "game/host/YinSi.h"
#include "game/host/shopAniControl.h"
#include "tests/support/SceneTestContext.h"

namespace {

// Reads the host's call record as names only. The const_cast lets the two queries be const
// although the context hands out its host through a non-const call.
struct Screen {
  gx::test::SceneTestContext ctx;
  std::vector<std::string> methods() const {
    std::vector<std::string> out;
    for (const auto& c : const_cast<Screen*>(this)->ctx.host().calls()) out.push_back(c.method);
    return out;
  }
  // Counts plain interstitials alone; button adverts, timed adverts and videos reach the host
  // under other method names.
  long adverts() const {
    auto m = methods();
    return std::count(m.begin(), m.end(), "ChaPing");
  }
};

}  // namespace

TEST(AdTriggers, EveryNthClickAndEveryShowingOfAPanelAskForAnAdvert) {
  Screen s;
  ShowAD& button = s.ctx.world().create("Button").add<ShowAD>();
  // Five clicks with n = 2 ask on the second and the fourth, and the fifth leaves the counter x at
  // 1.
  for (int i = 0; i < 5; ++i) button.Clickx(2);
  EXPECT_EQ(s.adverts(), 2);
  EXPECT_EQ(button.x, 1);
  button.Clickx(1);
  button.Clickx(0);
  EXPECT_EQ(s.adverts(), 4) << "n of 1 or less: every click";
  button.Click();
  EXPECT_EQ(s.adverts(), 5);

  gx::Object& panel = s.ctx.world().create("Panel");
  // Hidden before the component is added, so adding it does not count as a showing. The two later
  // activations bring the total from 5 to 7.
  panel.setActive(false);
  panel.add<EnabledAD>();
  panel.setActive(true);
  panel.setActive(false);
  panel.setActive(true);
  EXPECT_EQ(s.adverts(), 7);
}

TEST(AdPacing, AskedForFewerAdvertsInterstitialsComeAtMostOnceAGapAndNeverWhileBusy) {
  Screen s;
  AndroidTool& tool = AndroidTool::single();
  bool busy = false;
  tool.pacing.busy = [&busy] { return busy; };
  for (int i = 0; i < 3; ++i) tool.Ad2Func();
  EXPECT_EQ(s.adverts(), 3) << "by default every trigger shows its advert, as the game's rules have it";

  s.ctx.rt().prefs().setInt(AdPacing::kFewerAdsKey, 1);
  s.ctx.rt().prefs().setFloat(AdPacing::kGapKey, 60.f);
  // The three adverts shown under the default rule do not hold this one back; it is the first
  // under the gap of 60 seconds and goes out. The button and timed requests right after it fall
  // inside the gap.
  tool.Ad2Func();
  tool.Ad3Func();
  tool.TimerAD();
  EXPECT_EQ(s.adverts(), 4) << "one, then held back: the button and timed adverts count too";
  EXPECT_EQ(s.methods().size(), 4u);
  // One second past the gap, so the next refusal can only come from busy. Once busy is cleared the
  // same request goes through, which shows that a refused one does not start a new gap.
  s.ctx.simulate(61.0);
  busy = true;
  tool.Ad2Func();
  EXPECT_EQ(s.adverts(), 4) << "none in a chase or at the wheel";
  busy = false;
  tool.Ad2Func();
  EXPECT_EQ(s.adverts(), 5);
  tool.Ad1Func(AndroidToolEnum::VideoClick);
  EXPECT_EQ(s.methods().back(), "GameVideo1") << "a rewarded video the player asks for is never held back";
  // The callback refers to a local variable that is destroyed before the context, so it is taken
  // away before the test ends.
  tool.pacing.busy = nullptr;
}

TEST(AdTriggers, TheServiceScreenButtonsCallTheirHostScreens) {
  Screen s;
  YinSi& y = s.ctx.world().create("Service").add<YinSi>();
  y.Hide();
  y.KeFu();
  y.More();
  y.Quit();
  EXPECT_EQ(s.methods(), (std::vector<std::string>{"Hide", "KeFu", "MoreGame", "QuitGame"}));
}

// The close button hides its parent, so its own flag stays true while it disappears with the
// panel. Without a parent it can only hide itself, and it logs a warning.
TEST(AdTriggers, ACloseButtonHidesItsPanelOrOnlyItselfAtTheRoot) {
  Screen s;
  gx::Object& panel = s.ctx.world().create("Panel");
  gx::Object& close = s.ctx.world().create("Close", &panel);
  gx::Button& button = close.add<gx::Button>();
  close.add<CloseButton>();
  gx::Object& lone = s.ctx.world().create("Lone");
  gx::Button& loneButton = lone.add<gx::Button>();
  lone.add<CloseButton>();
  s.ctx.frames(1);
  button.click();
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_TRUE(close.activeSelf());
  loneButton.click();
  EXPECT_FALSE(lone.activeSelf());
  EXPECT_EQ(s.ctx.log().count("warn", "not inside a panel"), 1);
}

TEST(AdTriggers, AShopButtonBeatsOnGameTimeUntilHidden) {
  Screen s;
  gx::Object& shop = s.ctx.world().create("Shop");
  shop.add<shopAniControl>();
  s.ctx.frames(1);
  EXPECT_FLOAT_EQ(shop.transform().localScale().x, 0.9f);
  s.ctx.simulate(0.16);
  EXPECT_FLOAT_EQ(shop.transform().localScale().x, 1.f);
  // Half a second is longer than the 0.16 in which the beat changed the scale above, so a beat
  // that ignored the time scale would show here.
  s.ctx.rt().time().setTimeScale(0.f);
  s.ctx.simulate(0.5);
  EXPECT_FLOAT_EQ(shop.transform().localScale().x, 1.f) << "paused with the game";
  s.ctx.rt().time().setTimeScale(1.f);
  shop.setActive(false);
  shop.setActive(true);
  s.ctx.simulate(1.0);
  EXPECT_FLOAT_EQ(shop.transform().localScale().x, 1.f) << "hiding ends the beat for the scene";
}

// 700 seconds pass the marks at 300 and 600, and the next call must still be pending, with nothing
// sent to the host.
TEST(AdTriggers, TheTimerRearmsEveryFiveMinutesAndShowsNothing) {
  Screen s;
  TimerADCon& timer = s.ctx.world().create("Timer").add<TimerADCon>();
  s.ctx.frames(1);
  s.ctx.simulate(700.0);
  EXPECT_TRUE(s.ctx.rt().scheduler().pending(timer, "Again"));
  EXPECT_TRUE(s.methods().empty());
}
