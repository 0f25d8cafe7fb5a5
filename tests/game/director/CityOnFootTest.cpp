/*
 * Plays the real city headless through the controls a player or tester has: input axes, taps on
 * HUD buttons and console lines. Each test builds its own CityRun, advances it by asking for
 * frames, and reads the outcome from the GameManager, Bank, Inventory and UIManager singletons.
 * Input set between two runs is seen by the next one, so a test sets an axis, runs, and puts the
 * axis back to zero itself. Pointers are checked with ASSERT before use, so a missing object fails
 * one test and does not bring down the whole program.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/ui/JumpButton.h"
#include "game/director/GameManager.h"
#include "game/economy/Bank.h"
#include "game/economy/Inventory.h"
#include "game/hud/UIManager.h"
#include "game/player/PlayerController.h"
#include "game/player/TouchControls.h"
#include "game/weapons/Shooter.h"
#include "game/weapons/Weapon.h"
#include "tests/support/CityRun.h"

namespace {

// The real city, headless: walk over a money pickup, then into a save point.
TEST(CityOnFoot, ThePlayerPicksUpMoneyAndSavesInTheRealCity) {
  gx::test::CityRun city;
  gx::Runtime& rt = city.runtime();
  // Seconds become whole frames at 60 a second. Adding 0.5 before the cast rounds to the nearest
  // frame, so 1.5 gives 90, and a product that comes out a hair under a whole number loses none.
  auto run = [&](double seconds) { city.frames(static_cast<int>(seconds * 60.0 + 0.5)); };
  ASSERT_TRUE(GameManager::Instance);
  run(1.0);
  // The human: his arms and the weapon in them, and no deer about him.
  PlayerController& pc = *GameManager::Instance->player;
  // Slot 0 holds the deer's body and slot 1 the human's; the checks below and the deer test depend
  // on that order.
  ASSERT_TRUE(pc.characters[0] && pc.characters[1]);
  EXPECT_FALSE(pc.characters[0]->activeInHierarchy()) << "the deer shows around the human's eyes";
  EXPECT_TRUE(pc.characters[1]->activeInHierarchy());
  EXPECT_TRUE(Shooter::of(GameManager::Instance->player.get())->CurrentGun->object().activeInHierarchy());
  ASSERT_TRUE(Bank::Instance);
  // The payout varies, so the test measures the gain from this balance and does not expect a fixed
  // sum.
  const int before = Bank::Instance->MyMoney;

  gx::Object* cash = rt.world().findWithTag("Money");
  ASSERT_NE(cash, nullptr);
  const glm::vec3 at = cash->transform().position();
  // He starts 2.5 m to the side of the cash, farther than the two metres inside which a
  // MoneyTrigger pays, so the money has to come from walking there.
  ASSERT_TRUE(rt.console().execute(fmt::format("tp {} {} {}", at.x - 2.5f, at.y + 1.f, at.z)).ok);
  // The point to face lies 10 m past the cash on the same line, so walking forward carries him
  // along x and over the pickup.
  ASSERT_TRUE(rt.console().execute(fmt::format("face {} {} {}", at.x + 10.f, at.y + 1.7f, at.z)).ok);
  rt.input().setAxis("Vertical", 1.f);
  run(1.5);
  rt.input().setAxis("Vertical", 0.f);
  // Ten is the least a pickup pays; there is no upper bound here, as he may pay himself more than
  // once on the way.
  EXPECT_GE(Bank::Instance->MyMoney, before + 10);
  nlohmann::json state = rt.console().state();
  EXPECT_EQ(state["hud"]["moneyText"], fmt::format("{}$", Bank::Instance->MyMoney));
  EXPECT_EQ(state["hud"]["wantedText"], "0/5");

  gx::Object* save = rt.world().findWithTag("Save");
  ASSERT_NE(save, nullptr);
  const glm::vec3 s = save->transform().position();
  ASSERT_TRUE(rt.console().execute(fmt::format("tp {} {} {}", s.x, s.y + 1.f, s.z)).ok);
  run(0.5);
  EXPECT_GE(Inventory::Instance->savesRequested, 1);
  EXPECT_TRUE(GameManager::Instance->player->IsAlive);
}

// A control of the on-foot HUD as the game built it; none when the HUD or the control is not there.
gx::Object* control(const char* name) {
  // Each link is tested before the next is followed, so callers can ask for a control by name and
  // let ASSERT_NE say which one is absent.
  return UIManager::Instance && UIManager::Instance->FPSControls ? UIManager::Instance->FPSControls->findChild(name)
                                                                 : nullptr;
}

// Deer mode from the menu's button: the deer's own body and clips, and a deer's controls.
TEST(CityDeer, TheDeerWalksGallopsAndLeapsWithItsClipsAndHasNoWeapons) {
  gx::test::CityRun city(1, gx::test::CityRun::Mode::Deer);
  gx::Runtime& rt = city.runtime();
  auto run = [&](double seconds) { city.frames(static_cast<int>(seconds * 60.0 + 0.5)); };
  ASSERT_EQ(rt.scenes().current(), 3);
  ASSERT_TRUE(GameManager::Instance);
  PlayerController& pc = *GameManager::Instance->player;
  ASSERT_TRUE(pc.characters[0] && pc.characters[1] && pc.deerani);
  EXPECT_TRUE(pc.characters[0]->activeInHierarchy());
  EXPECT_FALSE(pc.characters[1]->activeInHierarchy()) << "the human's arms float before the deer";
  Shooter& shooter = *Shooter::of(GameManager::Instance->player.get());
  for (const auto& gun : shooter.Guns) EXPECT_FALSE(gun->object().activeInHierarchy()) << gun->object().name();
  // All seven are looked up with a fatal check first, because the lines below call methods on
  // whatever control() returns.
  for (const char* name : {"Firetouch", "AimButton", "WeaponNext", "WeaponPrev", "Crosshair", "JumpButton", "Joystick"})
    ASSERT_NE(control(name), nullptr) << name << " is missing from the HUD";
  // activeSelf asks for the control's own switch, so each of these must be turned off by itself.
  // The two checks after the loop use activeInHierarchy, which also needs every parent to be on,
  // as a usable control does.
  for (const char* name : {"Firetouch", "AimButton", "WeaponNext", "WeaponPrev", "Crosshair"})
    EXPECT_FALSE(control(name)->activeSelf()) << name;
  EXPECT_TRUE(control("JumpButton")->activeInHierarchy());
  EXPECT_TRUE(control("Joystick")->activeInHierarchy());
  // Even a finger held where the fire button was fires nothing.
  TouchControls* fire = control("Firetouch")->get<TouchControls>();
  ASSERT_NE(fire, nullptr) << "the fire button lost what reads its finger";
  const int loaded = shooter.CurrentGun->loadedBullets;
  // The flag is set on the component itself, since the button is switched off and a tap cannot be
  // counted on to reach it.
  fire->pressed = true;
  run(1.0);
  fire->pressed = false;
  EXPECT_EQ(shooter.CurrentGun->loadedBullets, loaded);

  gx::Animator& body = *pc.deerani;
  const glm::vec3 start = pc.transform().position();
  // A light push of 0.3 must choose the walk and the full 1.0 the gallop. Clip and distance are
  // checked separately, because a clip can play while the body stays put.
  rt.input().setAxis("Vertical", 0.3f);
  run(1.0);
  EXPECT_EQ(body.currentStateName(), "Walk");
  EXPECT_GT(glm::distance(pc.transform().position(), start), 1.5f) << "the deer walks on the spot";
  rt.input().setAxis("Vertical", 1.f);
  run(1.0);
  EXPECT_EQ(body.currentStateName(), "Run") << "flat out, a deer gallops";
  rt.input().setAxis("Vertical", 0.f);
  run(0.5);
  EXPECT_EQ(body.currentStateName(), "Idle");

  // The first visit opens the tutorial page over the controls; a player closes it first.
  if (UIManager::Instance->Tutorial->activeSelf()) {
    ASSERT_TRUE(rt.console().execute("ui tap TutorialClose").ok);
    city.frames(2);
  }
  ASSERT_TRUE(rt.console().execute("ui tap JumpButton").ok);
  bool leftTheGround = false;
  // Half a second is stepped one frame at a time so that a short hop is not missed: a single
  // airborne frame among the 30 sets the flag for good. The Jump clip must still be playing after
  // the last of them.
  for (int i = 0; i < 30; ++i) {
    city.frames(1);
    leftTheGround = leftTheGround || !pc.controller->isGrounded();
  }
  EXPECT_TRUE(rt.input().flag(gx::JumpButton::kDeerJump));
  EXPECT_EQ(body.currentStateName(), "Jump");
  EXPECT_TRUE(leftTheGround) << "the leap stays on the ground";
  run(1.5);
  EXPECT_EQ(body.currentStateName(), "Idle");
}

// Console lines that once put NaN into the player or threw cars out of the city at 805 m/s.
TEST(CityOnFoot, BadNumbersOnTheConsoleAreRefusedAndChangeNothing) {
  gx::test::CityRun city;
  gx::Runtime& rt = city.runtime();
  // Half a second lets the player settle, so that his own landing is not mistaken for an effect of
  // the console lines.
  city.frames(30);
  ASSERT_TRUE(GameManager::Instance && GameManager::Instance->player);
  const glm::vec3 before = GameManager::Instance->player->transform().position();
  struct Case {
    const char* line;
    const char* error;
  };
  // The lines cover not-a-number, infinity and finite values that are too large. 1e999 overflows
  // even a double and is refused as not finite, while 1e30 is finite and is refused for its range.
  // Where both radius and strength are bad, the radius is the one named.
  for (const Case& c : {Case{"tp nan 0 0", "tp: X \"nan\" is not a finite number"},
                        Case{"tp 0 1e30 0", "tp: Y \"1e30\" is out of range"},
                        Case{"teleport 0 0 inf", "teleport: Z \"inf\" is not a finite number"},
                        Case{"face 0 nan 0", "face: Y \"nan\""},
                        Case{"explode 0 0 0 1e30 1e30", "explode: radius \"1e30\" is out of range"},
                        Case{"explode 0 0 0 10 1000", "explode: strength \"1000\" is out of range"},
                        Case{"hold Firetouch nan", "hold: SECONDS \"nan\""},
                        Case{"map tap nan 0", "map: U \"nan\" is not a finite number"},
                        Case{"stunt score 1e999", "stunt: N \"1e999\" is not a finite number"}}) {
    const gx::CommandResult r = rt.console().execute(c.line);
    EXPECT_FALSE(r.ok) << c.line;
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the output begins with the expected text; whatever follows it is free to change.
    EXPECT_EQ(r.output.rfind(c.error, 0), 0u) << c.line << " gave " << r.output;
  }
  city.frames(2);
  const glm::vec3 after = GameManager::Instance->player->transform().position();
  // A NaN position fails here too, since a comparison with NaN is never true.
  EXPECT_LT(glm::length(after - before), 0.5f) << "the player stayed where he was";
  EXPECT_EQ(GameManager::Instance->activeGrenades.size(), 0u);
}

}  // namespace
