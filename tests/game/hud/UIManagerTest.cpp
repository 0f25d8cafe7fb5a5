/*
 * Drives the HUD with key presses, direct calls and console commands, steps the game by frames or
 * seconds, then reads back texts, buttons, money, saved prefs and the time scale. Each test builds
 * its own OnFootFixture, which starts with 100 in the bank and the tutorial showing. Effects that
 * come through the frame loop need at least one frame between the call and the check.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/vehicle/StuntDetector.h"
#include "engine/vehicle/VehicleMotion.h"
#include "game/hud/HudBuilder.h"
#include "game/player/Grabber.h"
#include "game/player/TouchControls.h"
#include "game/weapons/Shooter.h"
#include "game/weapons/Weapon.h"
#include "game/hud/Mission.h"
#include "tests/support/OnFootFixture.h"
#include "tests/support/ScreenCentre.h"

namespace {

using gx::test::OnFootFixture;


int missionStep(OnFootFixture& f) { return f.ui().Mission->get<Mission>()->MissionIndex; }

TEST(HudKeys, FActsOnTheFirstShownButtonInPriorityOrder) {
  OnFootFixture f;
  gx::Object& cash = f.world().create("Cash");
  cash.setTag("Money");
  f.player().look->object().get<Grabber>()->inView = cash;
  f.ui().ShowDriveButton(true);
  f.ui().ShowMoneyButton(true);
  f.ctx.press(gx::Key::F);
  EXPECT_EQ(missionStep(f), 1) << "the car action ran";
  // The car's step pays its reward, and nothing was collected.
  const int rewarded = 100 + Mission::kReward;
  EXPECT_EQ(Bank::Instance->MyMoney, rewarded);
  // Hiding the car button lets the next F fall through to the cash in view, which adds 10 to 35
  // and is removed from the world.
  f.ui().ShowDriveButton(false);
  f.ctx.press(gx::Key::F);
  EXPECT_GE(Bank::Instance->MyMoney, rewarded + 10);
  EXPECT_LE(Bank::Instance->MyMoney, rewarded + 35);
  EXPECT_EQ(f.world().find("Cash"), nullptr);
}

TEST(HudKeys, EscapeClosesAnOpenMapElseTogglesPause) {
  OnFootFixture f;
  f.ui().Tutorial->setActive(false);
  f.ctx.press(gx::Key::Escape);
  EXPECT_TRUE(UIManager::shown(f.ui().PauseMenuObj));
  EXPECT_EQ(f.rt().time().timeScale(), 0.f);
  f.ctx.press(gx::Key::Escape);
  f.ctx.simulate(0.3);  // the menu slides away
  EXPECT_FALSE(UIManager::shown(f.ui().PauseMenuObj));
  EXPECT_EQ(f.rt().time().timeScale(), 1.f);
  f.ui().Map->setActive(true);
  // The map is opened directly, so the clock is stopped by hand to see Escape start it again
  // without bringing up the pause menu.
  f.rt().time().setTimeScale(0.f);
  f.ctx.press(gx::Key::Escape);
  EXPECT_FALSE(UIManager::shown(f.ui().Map));
  EXPECT_FALSE(UIManager::shown(f.ui().PauseMenuObj));
  EXPECT_EQ(f.rt().time().timeScale(), 1.f);
}

TEST(HudKeys, QAddsFiftyThousandWithoutRefreshingTheLabel) {
  OnFootFixture f;
  f.ctx.press(gx::Key::Q);
  // The opening 100 plus 50000. The label still reads 100$ because this key changes the balance
  // without redrawing it.
  EXPECT_EQ(Bank::Instance->MyMoney, 50100);
  EXPECT_EQ(f.ui().moneyText->text, "100$");
}

TEST(HudCounters, HealthBarWantedTextAndSlowMoCharge) {
  OnFootFixture f;
  f.ui().UpdateHealthBar(40, 0);
  // 40 out of 100 fills 0.4 of the bar. The second argument is what turns on Hurt: 0 leaves it
  // off, 5 sets it.
  EXPECT_FLOAT_EQ(f.ui().healthBarImg->fillAmount, 0.4f);
  EXPECT_FALSE(f.ui().anim->getBool("Hurt"));
  f.ui().UpdateHealthBar(40, 5);
  EXPECT_TRUE(f.ui().anim->getBool("Hurt"));
  f.ctx.frames(1);
  EXPECT_NE(f.world().find("HurtFlash"), nullptr) << "the flash shows";
  f.rt().time().setTimeScale(0.f);
  f.ctx.simulate(0.5);
  EXPECT_EQ(f.world().find("HurtFlash"), nullptr) << "and fades on real time, even with the clock stopped";
  f.rt().time().setTimeScale(1.f);
  f.ui().UpdateWantedText(0);
  EXPECT_EQ(f.ui().wantedText->text, "0/5");
  f.ui().UpdateSlowMoTimer(5.f);
  EXPECT_FLOAT_EQ(f.ui().slowMoSlider->fillAmount, 0.25f);
}

TEST(HudMessages, AKillsPraiseShowsAMomentThenFadesAndANewOneStartsAgain) {
  OnFootFixture f;
  gx::Text& line = *f.ui().actionText;
  EXPECT_FALSE(line.object().activeSelf()) << "nothing to say yet";
  f.ui().ShowActionMessage(true);
  f.ctx.frames(1);
  EXPECT_TRUE(line.object().activeSelf());
  EXPECT_EQ(line.text, "爆头");
  EXPECT_FLOAT_EQ(line.color.a, 1.f);
  // After 1.8 s the line is still there but part transparent. The second call has to bring the
  // alpha back to 1 while the first fade is still running, and 2.2 s outlasts the new one.
  f.ctx.simulate(1.8);
  EXPECT_TRUE(line.object().activeSelf());
  EXPECT_LT(line.color.a, 1.f) << "fading";
  f.ui().ShowActionMessage(true);
  f.ctx.frames(1);
  EXPECT_FLOAT_EQ(line.color.a, 1.f) << "a new kill shows at full strength again";
  f.ctx.simulate(2.2);
  EXPECT_FALSE(line.object().activeSelf());
}

TEST(HudStart, FirstGameSceneShowsTheTutorialAndLocksVideoWeapons) {
  OnFootFixture f;
  EXPECT_TRUE(UIManager::shown(f.ui().Tutorial));
  // SC counts starts and is kept in the prefs, so it reads 1 here and 2 after the HUD is rebuilt
  // below.
  EXPECT_EQ(f.rt().prefs().getInt("SC"), 1);
  // The default of -1 tells a stored 0, meaning locked, from a key that was never written.
  for (int slot : {1, 2, 4, 5, 7, 8}) EXPECT_EQ(f.rt().prefs().getInt("WeaponUnlock" + std::to_string(slot), -1), 0);
  EXPECT_FALSE(f.ui().fps->object().activeSelf()) << "the FPS option is off";
  // Prefs outlive the HUD, so destroying it and building another in the same runtime acts as a
  // second start.
  f.world().destroy(f.ui().object());
  f.ctx.frames(1);
  HudBuilder::build(f.world());
  f.ctx.frames(1);
  EXPECT_FALSE(UIManager::shown(f.ui().Tutorial)) << "later starts do not";
  EXPECT_EQ(f.rt().prefs().getInt("SC"), 2);
}

TEST(HudStunt, ANameStaysTwoSecondsAfterTheDetectorDropsIt) {
  OnFootFixture f;
  gx::Object& car = f.world().create("StuntCar");
  auto& stunts = car.add<gx::StuntDetector>();
  f.ui().stunter = stunts;
  gx::VehicleMotion m;
  m.groundedWheels = 4;
  m.velocity = {0.f, 0.f, 30.f};
  stunts.observe(m, 0.02f);
  m.velocity = {0.f, 0.f, 0.f};
  stunts.observe(m, 0.02f);  // a hard stop reads as a crash for a moment
  const std::string name = stunts.stuntText();
  // An empty name would end the loop below at once and leave the last check comparing empty with
  // empty, so the test stops here.
  ASSERT_FALSE(name.empty());
  f.ctx.frames(1);
  EXPECT_EQ(f.ui().stuntTxt->text, name);
  // Detector and HUD step together until the detector drops the name. The two seconds run from
  // about there, so the text is still up at 1.9 s and gone at 2.1 s.
  while (!stunts.stuntText().empty()) {
    stunts.observe(m, f.ctx.kFrame);
    f.ctx.frames(1);
  }
  f.ctx.simulate(1.9);
  EXPECT_EQ(f.ui().stuntTxt->text, name);
  f.ctx.simulate(0.2);
  EXPECT_EQ(f.ui().stuntTxt->text, "");
}

}  // namespace

namespace {

TEST(HudCommands, ScriptsPressHoldAndReadControlsByFieldName) {
  OnFootFixture f;
  EXPECT_TRUE(f.ctx.console("button TutorialClose click").ok);
  f.ctx.frames(2);
  EXPECT_FALSE(UIManager::shown(f.ui().Tutorial));
  EXPECT_FALSE(f.ctx.console("button driveButton click").ok) << "hidden elements cannot be pressed";
  EXPECT_FALSE(f.ctx.console("button Firetouch sideways").ok);
  EXPECT_FALSE(f.ctx.console("hold Firetouch soon").ok);
  ASSERT_TRUE(f.ctx.console("hold Firetouch 0.5").ok);
  auto* fire = f.world().find("Firetouch")->get<TouchControls>();
  // The hold lasts 0.5 s: still active at 0.4 s, let go by 0.6 s.
  f.ctx.simulate(0.4);
  EXPECT_TRUE(fire->active());
  f.ctx.simulate(0.2);
  EXPECT_FALSE(fire->active());
  // In the console state a text field appears as its string, and a button or stick as whether it
  // is shown.
  const nlohmann::json hud = f.rt().console().state()["hud"];
  EXPECT_EQ(hud["moneyText"], "100$");
  EXPECT_EQ(hud["driveButton"], false);
  EXPECT_EQ(hud["Joystick"], true);
}

}  // namespace

TEST(HudLayout, TheCrosshairMarksTheMiddleOfTheViewAndTakesNoTouches) {
  OnFootFixture f;
  gx::Object* crosshair = f.world().find("Crosshair");
  ASSERT_NE(crosshair, nullptr);
  const auto* rect = crosshair->get<gx::RectTransform>();
  ASSERT_NE(rect, nullptr);
  const glm::vec2 screen(f.rt().device().screen);
  const glm::vec2 centre = gx::test::screenCentre(*rect);
  EXPECT_NEAR(centre.x, screen.x * 0.5f, 1.f);
  EXPECT_NEAR(centre.y, screen.y * 0.5f, 1.f);
  auto bars = crosshair->getAllInChildren<gx::UiImage>();
  ASSERT_EQ(bars.size(), 2u);
  // Neither bar is a raycast target, so touches in the middle of the screen reach whatever lies
  // under the crosshair.
  for (const gx::UiImage* bar : bars) EXPECT_FALSE(bar->raycastTarget);
}

TEST(HudWeaponButtons, TheArrowsSwitchWeaponAndFinishOnlyTheWeaponStep) {
  struct Case {
    int step;
    const char* button;
    int gun;
    int stepAfter;
  };
  // From gun 0 the next button goes to 1 and the previous one round to 5. Of the steps tried, just
  // 3 moves on, to 4; steps 2 and 4 stay where they are.
  const Case cases[] = {
      {3, "WeaponNext", 1, 4},
      {3, "WeaponPrev", 5, 4},
      {2, "WeaponNext", 1, 2},
      {4, "WeaponPrev", 5, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " at step " + std::to_string(c.step));
    OnFootFixture f;
    f.ui().Tutorial->setActive(false);
    f.ui().Mission->get<Mission>()->MissionIndex = c.step;
    Shooter& s = *Shooter::of(GameManager::Instance->player.get());
    ASSERT_EQ(s.currGunId, 0);
    const int ads = f.ctx.hostCalls("ChaPing");
    ASSERT_TRUE(f.ctx.console(std::string("ui tap ") + c.button).ok);
    f.ctx.frames(2);
    EXPECT_EQ(s.currGunId, c.gun);
    EXPECT_EQ(missionStep(f), c.stepAfter);
    // Each press asks for an interstitial, and so does the step it finishes.
    EXPECT_EQ(f.ctx.hostCalls("ChaPing"), ads + 1 + (c.stepAfter != c.step));
    for (size_t i = 0; i < s.Guns.size(); ++i) {
      ASSERT_TRUE(s.Guns[i]->icon);
      EXPECT_EQ(s.Guns[i]->icon->activeSelf(), static_cast<int>(i) == c.gun) << i;
    }
  }
}
