/*
 * Switches cheats on and off, first by typing a code into the phone, then by passing a cheat's
 * number straight to GameManager::ActivateCheat, and checks both the effect and the announced
 * message. The size, speed and damage cheats decide from the value they find in the world, so the
 * order of calls within a test matters: each check starts from what the last call left.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/director/GameManager.h"
#include "game/population/AIManager.h"
#include "game/weapons/Shooter.h"
#include "game/weapons/Weapon.h"
#include "tests/game/phone/PhoneFixture.h"

namespace {

using gx::test::PhoneFixture;

const char* kOn = "作弊激活!";
const char* kOff = "作弊已停用!";

GameManager& director() { return *GameManager::Instance; }

TEST(Cheats, ACodeTypedIntoThePhoneSwitchesLowGravityBothWays) {
  PhoneFixture f;
  f.openApp("CheatIcon");
  EXPECT_EQ(f.state("phone")["app"], "cheat");
  ASSERT_TRUE(f.cmd("ui type cheatInput FLOATY").ok);
  f.tap("CheatOk");
  EXPECT_EQ(f.on.physics().gravity().y, -2.f);
  EXPECT_EQ(f.message(), kOn);
  EXPECT_EQ(f.phone().cheatNote->text, kOn) << "the phone says it too: the HUD's line is under it";
  EXPECT_EQ(f.ui().cheatInput->text(), "FLOATY") << "the field keeps what was typed";
  // The field still holds the code, so a second press enters it again and turns the cheat off.
  f.tap("CheatOk");
  EXPECT_EQ(f.on.physics().gravity().y, -9.81f);
  EXPECT_EQ(f.message(), kOff);
  ASSERT_TRUE(f.cmd("ui type cheatInput x").ok);
  f.tap("CheatOk");
  EXPECT_EQ(f.message(), "错误的欺骗!");
  EXPECT_EQ(f.phone().cheatNote->text, "错误的欺骗!");
  EXPECT_EQ(f.on.physics().gravity().y, -9.81f);
}

TEST(Cheats, EachToggleDecidesFromTheWorldsCurrentValue) {
  PhoneFixture f;
  PlayerController& p = f.on.player();
  auto scale = [&] { return p.transform().localScale().y; };
  const float height = p.controller->height();
  director().ActivateCheat(1);
  EXPECT_EQ(scale(), 0.5f);
  EXPECT_FLOAT_EQ(p.controller->height(), 0.5f * height) << "the capsule is the body's size";
  // Cheat 1 left the scale at 0.5. That is not cheat 2's own value of 3, so this call turns giant
  // on; the next one finds 3 and goes back to 1.
  director().ActivateCheat(2);
  EXPECT_EQ(scale(), 3.f) << "small to giant in one step";
  EXPECT_EQ(f.message(), kOn);
  director().ActivateCheat(2);
  EXPECT_EQ(scale(), 1.f);
  EXPECT_EQ(f.message(), kOff);
  EXPECT_FLOAT_EQ(p.controller->height(), height);

  EXPECT_EQ(p.controller->walkSpeed(), 9.f) << "the city's own pace";
  struct Speed {
    float before, after;
    // Just the normal 9 is raised, to three times that. Both 27 and the odd value 5 are set to 9
    // and announced as off.
    const char* said;
  } speeds[] = {{9.f, 27.f, kOn}, {27.f, 9.f, kOff}, {5.f, 9.f, kOff}};
  for (const Speed& s : speeds) {
    p.controller->setWalkSpeed(s.before);
    director().ActivateCheat(3);
    EXPECT_EQ(p.controller->walkSpeed(), s.after) << s.before;
    EXPECT_EQ(f.message(), s.said) << s.before;
  }

  Weapon& first = *Shooter::of(director().player.get())->Guns.front();
  EXPECT_EQ(first.gunDamage, 20) << "the first weapon's own numbers are what the cheat steps from";
  // The cheat multiplies by ten, 20 to 200 damage and 100 to 1000 force, and the second call
  // undoes both.
  director().ActivateCheat(4);
  EXPECT_EQ(first.gunDamage, 200);
  EXPECT_EQ(first.damageForce, 1000);
  director().ActivateCheat(4);
  EXPECT_EQ(first.gunDamage, 20);
  EXPECT_EQ(first.damageForce, 100);

  director().ActivateCheat(9);
  EXPECT_EQ(f.message(), kOff);
}

TEST(Cheats, PeopleResizeFromTheFirstLivePedestrianAndNobodyAboutSaysNothing) {
  PhoneFixture f;
  AIManager& ai = *AIManager::Instance;
  ai.alivePeople.clear();
  director().ActivateCheat(5);
  EXPECT_EQ(f.message(), "") << "with nobody about there is nothing to say";
  gx::Object& a = f.on.world().create("A");
  gx::Object& b = f.on.world().create("B");
  // The empty reference in front has to be skipped. A is then the first living one, and its scale
  // decides for everybody, so B is resized along with it.
  ai.alivePeople = {gx::Ref<gx::Object>(), a, b};
  director().ActivateCheat(5);
  EXPECT_EQ(b.transform().localScale().y, 3.f);
  EXPECT_EQ(f.message(), kOn);
  director().ActivateCheat(6);
  EXPECT_EQ(a.transform().localScale().y, 0.4f) << "giant to small in one step";
  director().ActivateCheat(6);
  EXPECT_EQ(a.transform().localScale().y, 1.f);
  EXPECT_EQ(f.message(), kOff);
}

TEST(Cheats, TheCheatCarComesEveryTimeOnlyWhenTheGaragesHaveIt) {
  PhoneFixture f;
  auto cars = [&] {
    int n = 0;
    for (const auto& o : f.on.world().roots()) n += o->name() == "FreeCar" && o->activeSelf();
    return n;
  };
  // Eighteen empty entries fill indices 0 to 17, so index 18 does not exist yet. The push_back
  // below puts the template exactly there.
  director().garageCars.assign(18, gx::Ref<gx::Object>());
  director().ActivateCheat(7);
  EXPECT_EQ(cars(), 0);
  EXPECT_EQ(f.message(), "") << "no car, so nothing is announced";
  EXPECT_EQ(f.on.ctx.log().count("warn", "no garage car 18"), 1);
  gx::Object& free = f.on.world().createTemplate("FreeCar");
  director().garageCars.push_back(free);
  for (int i = 0; i < 3; ++i) director().ActivateCheat(7);
  EXPECT_EQ(cars(), 3);
  EXPECT_EQ(f.message(), kOn);
}

}  // namespace
