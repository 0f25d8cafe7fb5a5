/*
 * Works the pause menu, game over screen, tutorial, gift panel and view button locks by taps, keys
 * and direct calls, and checks what is shown, how fast time runs and what was asked of the host.
 * The time scale is the state these screens share: pause, slow motion, the map and game over all
 * act on it. Screens slide or fade over some tenths of a second, so simulate() runs where one must
 * have settled before the next tap or check.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/economy/GunId.h"
#include "game/economy/Inventory.h"
#include "game/weapons/Shooter.h"
#include "game/weapons/Weapon.h"
#include "tests/support/OnFootFixture.h"

namespace {

using gx::test::OnFootFixture;

// A game on foot with the first-start tutorial out of the way.
struct Game : OnFootFixture {
  Game() : OnFootFixture(true) { ui().Tutorial->setActive(false); }
  float scale() { return rt().time().timeScale(); }
  nlohmann::json state(const char* section) { return rt().console().state()[section]; }
};

TEST(Pause, ResumingReturnsToTheSpeedTheGameHadAndTheMenuSlidesInAndOut) {
  struct Case {
    const char* name;
    bool slowMotion;
  };
  // Slow motion is the case that matters: a resume that simply set the scale to 1 would pass at
  // normal speed and fail here.
  for (const Case c : {Case{"normal speed", false}, Case{"slow motion", true}}) {
    SCOPED_TRACE(c.name);
    Game g;
    if (c.slowMotion) FxManager::Instance->SLowMo(FxManager::Instance->scale);
    const float before = g.scale();
    const int ads = g.ctx.hostCalls("ChaPing");
    ASSERT_TRUE(g.ctx.tap("PauseButton"));
    EXPECT_EQ(g.scale(), 0.f);
    EXPECT_EQ(g.state("pause")["paused"], true);
    EXPECT_EQ(g.ctx.hostCalls("ChaPing"), ads + 1) << "opening the menu shows an advert";
    gx::Object& card = *g.world().find("PauseCard");
    EXPECT_GT(card.transform().localPosition().y, 100.f) << "the card is still coming in";
    // The slide finishes while the time scale is 0, so it cannot be driven by scaled game time.
    g.ctx.simulate(0.3);
    EXPECT_FLOAT_EQ(card.transform().localPosition().y, 0.f);
    EXPECT_FLOAT_EQ(g.ui().PauseMenuObj->get<gx::CanvasGroup>()->alpha, 1.f);

    ASSERT_TRUE(g.ctx.tap("ResumeButton"));
    EXPECT_FLOAT_EQ(g.scale(), before);
    EXPECT_EQ(FxManager::Instance->IsSlowMo, c.slowMotion);
    EXPECT_EQ(g.ctx.hostCalls("ChaPing"), ads + 1) << "closing it does not";
    EXPECT_TRUE(UIManager::shown(g.ui().PauseMenuObj)) << "on its way out";
    g.ctx.simulate(0.3);
    EXPECT_FALSE(UIManager::shown(g.ui().PauseMenuObj));

    // This call is a switch too: the first pauses without an advert, the second gives back the
    // earlier speed.
    g.ui().PauseGameNoAD();
    EXPECT_EQ(g.ctx.hostCalls("ChaPing"), ads + 1);
    g.ui().PauseGameNoAD();
    EXPECT_FLOAT_EQ(g.scale(), before);
  }
}

// Escape acts on what lies on top: the first press pauses, the second closes the map, the third
// closes the pause menu. Tab in between ends slow motion but leaves the clock stopped, and its
// effect comes out only at the resume, as a speed of 1.
TEST(Pause, TabAndTheMapLeaveAPausedGamePaused) {
  Game g;
  FxManager::Instance->SLowMo(FxManager::Instance->scale);
  g.ctx.press(gx::Key::Escape);
  ASSERT_EQ(g.scale(), 0.f);
  g.ctx.press(gx::Key::Tab);
  EXPECT_EQ(g.scale(), 0.f) << "ending slow motion does not start the paused game";
  g.ui().OpenMap(true);
  g.ctx.press(gx::Key::Escape);
  EXPECT_FALSE(UIManager::shown(g.ui().Map));
  EXPECT_EQ(g.scale(), 0.f) << "closing the map over the pause menu";
  g.ctx.press(gx::Key::Escape);
  EXPECT_EQ(g.scale(), 1.f) << "slow motion was ended while paused";
}

TEST(GameOver, NothingButItsOwnButtonsLeadOnFromADeadGame) {
  Game g;
  g.ui().GameOver();
  g.ctx.frames(1);
  auto& fade = *g.ui().GameOverUIObj->get<gx::CanvasGroup>();
  EXPECT_LT(fade.alpha, 0.5f) << "the screen fades in";
  g.ctx.simulate(1.0);
  EXPECT_FLOAT_EQ(fade.alpha, 1.f);
  EXPECT_FALSE(g.ui().gameOverTxt->text.empty());

  // Key, pause, resume and map are tried in turn; one that got through could restart the clock or
  // show the pause menu.
  g.ctx.press(gx::Key::Escape);
  g.ui().PauseGame();
  g.ui().ResumeGame();
  g.ui().OpenMap(true);
  g.ui().OpenMap(false);
  EXPECT_EQ(g.scale(), 0.f);
  EXPECT_FALSE(UIManager::shown(g.ui().PauseMenuObj));
  // The whole section is compared, so a field added to it has to be added here too.
  EXPECT_EQ(g.state("pause"), (nlohmann::json{{"paused", false}, {"gameOver", true}, {"menuShown", false}}));
  EXPECT_EQ(g.ctx.log().count("info", "the game is over"), 1);

  ASSERT_TRUE(g.ctx.tap("MenuButton"));
  g.ctx.simulate(2.5);
  EXPECT_EQ(g.rt().scenes().current(), 1) << "home to the menu";
}

TEST(Pause, HomeButtonGoesToTheMenuThroughTheLoadingScreen) {
  Game g;
  ASSERT_TRUE(g.ctx.tap("PauseButton"));
  g.ctx.simulate(0.3);
  ASSERT_TRUE(g.ctx.tap("HomeButton"));
  // Checked straight after the tap: leaving a paused game sets time running at once, before the
  // wait for the loading screen.
  EXPECT_EQ(g.scale(), 1.f);
  g.ctx.simulate(2.5);
  EXPECT_EQ(g.rt().scenes().current(), 1);
}

TEST(Tutorial, PagesTurnWithinTheirEndsAndClosingResumesThePausedGame) {
  Game g;
  ASSERT_TRUE(g.ctx.tap("PauseButton"));
  g.ctx.simulate(0.3);
  ASSERT_TRUE(g.ctx.tap("TutorialButton"));
  EXPECT_TRUE(UIManager::shown(g.ui().Tutorial));
  g.ctx.simulate(0.3);
  EXPECT_FALSE(UIManager::shown(g.ui().PauseMenuObj)) << "the menu made way";
  EXPECT_EQ(g.scale(), 0.f) << "the game stays paused under the tutorial";
  const int pages = static_cast<int>(g.ui().tutPages.size());
  ASSERT_GE(pages, 3);
  ASSERT_TRUE(g.ctx.tap("TutPrev"));
  EXPECT_EQ(g.state("tutorial")["page"], 0) << "no page before the first";
  // Taps pages + 1 times where pages - 1 reach the end: with 3 pages, two taps get to index 2 and
  // two more must change nothing.
  for (int i = 1; i < pages + 2; ++i) ASSERT_TRUE(g.ctx.tap("TutNext"));
  EXPECT_EQ(g.state("tutorial")["page"], pages - 1) << "none after the last";
  EXPECT_EQ(g.state("tutorial")["pages"], pages);
  EXPECT_EQ(g.ui().tutPageNo->text, std::to_string(pages) + " / " + std::to_string(pages));
  for (int i = 0; i < pages; ++i)
    EXPECT_EQ(UIManager::shown(g.ui().tutPages[static_cast<size_t>(i)]), i == pages - 1) << i;
  ASSERT_TRUE(g.ctx.tap("TutorialClose"));
  EXPECT_EQ(g.scale(), 1.f);
  EXPECT_EQ(g.state("pause")["paused"], false);

  // With no pages at all, turning and opening each log a warning instead of indexing into the
  // empty list.
  g.ui().tutPages.clear();
  g.ui().NavTutorial(1);
  g.ui().ShowTutorial(true);
  EXPECT_EQ(g.ctx.log().count("warn", "no pages"), 2);
}

TEST(Gift, IsTakenOnceAndItsButtonStaysGoneAfterwards) {
  Game g;
  gx::Object& car = g.world().create("GiftCar");
  car.setActive(false);
  GameManager::Instance->O_Buggati = car;
  ASSERT_TRUE(g.ctx.tap("GiftBtnObj"));
  EXPECT_EQ(g.state("gift"), (nlohmann::json{{"taken", false}, {"buttonShown", false}, {"panelShown", true}}));
  ASSERT_TRUE(g.ctx.tap("GiftTake"));
  EXPECT_EQ(Bank::Instance->MyMoney, 600);
  EXPECT_EQ(g.state("gift"), (nlohmann::json{{"taken", true}, {"buttonShown", false}, {"panelShown", false}}));
  EXPECT_TRUE(UIManager::shown(g.ui().tips));
  Shooter& shooter = *Shooter::of(GameManager::Instance->player.get());
  EXPECT_EQ(shooter.CurrentGun.get(), shooter.Guns.front().get()) << "the gift's gun in hand";
  EXPECT_FALSE(shooter.Guns.front()->IsLocked);
  EXPECT_EQ(GameManager::Instance->CarToSpawn.get(), &car) << "and a car on its way";
  EXPECT_EQ(g.ctx.log().count("warn", "the gift comes without one"), 1) << "this little game has no gun shop";

  // Both ways back to the gift are tried after the take; together they log once and pay nothing.
  g.ui().ShowGiftPanel();
  g.ui().WatchVideoGetGift();
  EXPECT_EQ(Bank::Instance->MyMoney, 600) << "a second take gives nothing";
  EXPECT_EQ(g.ctx.log().count("info", "taken already"), 1);
  g.ui().closeGiftPanel();
  EXPECT_FALSE(UIManager::shown(g.ui().GiftBtnObj));
}

TEST(ViewButtons, EachLockComesOffForGoodWhenItsVideoPays) {
  Game g;
  ASSERT_TRUE(g.ui().LockChangeViewObj2);
  EXPECT_EQ(g.ui().LockChangeViewObj2->parent()->name(), "camAngleBtn") << "the second lies over the car's view button";
  const int videos = g.ctx.hostCalls("GameVideo1");
  ASSERT_TRUE(g.ctx.tap("LockChangeViewObj1"));
  EXPECT_EQ(g.ctx.hostCalls("GameVideo1"), videos + 1);
  EXPECT_TRUE(UIManager::shown(g.ui().LockChangeViewObj1)) << "locked until the video pays";
  // The tap only asked for the video; the lock comes off once the reward arrives and two frames
  // have passed. The unlock is also written to the preferences, under a key of its own for each
  // lock.
  g.reward();
  g.ctx.frames(2);
  EXPECT_FALSE(UIManager::shown(g.ui().LockChangeViewObj1));
  EXPECT_EQ(g.rt().prefs().getInt("changeView1"), 1);
  ASSERT_TRUE(g.ctx.tap("changeViewBtn"));
  EXPECT_TRUE(g.ui().CameraThirdObj->activeSelf()) << "the third view shows";
  ASSERT_TRUE(g.ctx.tap("changeViewBtn"));
  EXPECT_FALSE(g.ui().CameraThirdObj->activeSelf());
  // Read with a default of 0, so a key that was never written counts as locked.
  EXPECT_EQ(g.rt().prefs().getInt("changeView2", 0), 0) << "the other stays locked";
}

}  // namespace
