/*
 * Checks stunt mode from the payout formula up to a whole session in the city. The fixture puts a
 * player into a car, toggles the mode with its on-screen button, feeds points in through the
 * console and compares money, score text and time scale. Money and score build up through the long
 * test, so its steps depend on their order, and the expected sums are all relative to the balance
 * before the first score.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/vehicle/FlipControl.h"
#include "game/director/GameManager.h"
#include "engine/ui/Text.h"
#include "game/hud/UIManager.h"
#include "game/vehicles/MobileInputGet.h"
#include "tests/support/CityFixture.h"

namespace {

using nlohmann::json;

// Whole hundreds are counted, capped at 200, then halved and rounded down in low gravity: 25000
// gives 250, 200, 100, and 150 gives 1, then 0. Halving before the cap would pay 125 for 25000.
TEST(StuntReward, EveryHundredPointsPayOneUpTo200AndLowGravityHalves) {
  // NaN, infinity and 3e38 are in the table because converting such floats straight to int is
  // undefined in C++.
  const float kNaN = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float rise;
    bool lowGravity;
    int pays;
  } cases[] = {{49.f, false, 0},    {99.f, false, 0},     {150.f, false, 1},   {250.f, false, 2},
               {25000.f, false, 200}, {25000.f, true, 100}, {150.f, true, 0},    {-5000.f, false, 0},
               {3e38f, false, 200},   {INFINITY, false, 200}, {kNaN, false, 0}};
  for (const Case& c : cases) EXPECT_EQ(UIManager::stuntReward(c.rise, c.lowGravity), c.pays) << c.rise;
}

// The real city: into a car at its door, the stunt button, the help, scores and payouts.
class StuntMode : public gx::test::CityFixture {
 protected:
  StuntMode() : CityFixture(Character::Unpicked) {}
  json stunt() { return state("stunt"); }
  int money() { return state("money").get<int>(); }
  void intoACar() {
    ASSERT_TRUE(cmd("tp car nearest").ok);
    run(0.3);
    pressF();
    ASSERT_TRUE(GameManager::Instance->InTheCar);
  }
  // A finger down and up on the element, and the frames the press and the release take
  // (frames go on while the help stops game time).
  void tap(const std::string& element) {
    ASSERT_TRUE(cmd("ui tap " + element).ok);
    frames(3);
  }
  void tapStunt() { tap("stuntImg"); }
};

TEST_F(StuntMode, TheFirstSwitchOnShowsTheHelpOnceAndScoresPayAsTheTableSays) {
  EXPECT_FALSE(GameManager::Instance->ActivateStunts()) << "on foot there is no stunt mode";
  EXPECT_FALSE(stunt()["on"]);
  intoACar();
  EXPECT_FALSE(stunt()["on"]) << "a car starts without tilt control, as its button shows";

  tapStunt();
  json s = stunt();
  EXPECT_TRUE(s["on"]);
  EXPECT_TRUE(s["helpShown"]);
  EXPECT_EQ(rt().time().timeScale(), 0.f) << "the help stops the game";
  EXPECT_EQ(s["scoreText"], "得分: 0");
  tap("stuntHelpClose");
  EXPECT_FALSE(stunt()["helpShown"]);
  EXPECT_EQ(rt().time().timeScale(), 1.f);

  const int before = money();
  ASSERT_TRUE(cmd("stunt score 49").ok);
  EXPECT_EQ(money(), before) << "49 points pay nothing";
  ASSERT_TRUE(cmd("stunt score 150").ok);
  EXPECT_EQ(money(), before + 1);
  EXPECT_EQ(UIManager::Instance->moneyAddedText->text, "+ 1");
  EXPECT_EQ(stunt()["scoreText"], "得分: 199");
  // 30000 points would be worth 300, but the cap holds them at 200, on top of the 1 already paid.
  ASSERT_TRUE(cmd("stunt score 30000").ok);
  EXPECT_EQ(money(), before + 201) << "no more than 200 for one update";

  // With gravity at -2 the capped 200 becomes 100. It is put back afterwards so that the last
  // payout is made at the full rate.
  gx::physicsWorldOf(rt())->setGravity({0.f, -2.f, 0.f});
  ASSERT_TRUE(cmd("stunt score 25000").ok);
  EXPECT_EQ(money(), before + 301) << "low gravity halves it";
  gx::physicsWorldOf(rt())->setGravity({0.f, -9.81f, 0.f});

  tapStunt();
  EXPECT_FALSE(stunt()["on"]);
  EXPECT_EQ(stunt()["scoreText"], "");
  EXPECT_FALSE(hud()["ScroeTextObj"]);
  EXPECT_TRUE(cmd("stunt score 500").ok) << "the detector still counts";
  EXPECT_EQ(money(), before + 301) << "outside stunt mode nothing pays";

  tapStunt();
  EXPECT_TRUE(stunt()["on"]);
  EXPECT_FALSE(stunt()["helpShown"]) << "the help is shown only the first time ever";
  EXPECT_EQ(rt().time().timeScale(), 1.f);
  // 150 points pay 1; had the 500 been carried in, 650 would have paid 6.
  ASSERT_TRUE(cmd("stunt score 150").ok);
  EXPECT_EQ(money(), before + 302) << "the points scored outside the mode are not paid now either";
}

TEST_F(StuntMode, LeavingTheCarEndsStuntModeForIt) {
  intoACar();
  // Kept from before the exit, so the car left behind can still be looked at afterwards.
  MobileInputGet& car = *GameManager::Instance->carToDrive;
  auto* flip = car.object().get<gx::FlipControl>();
  tapStunt();
  tap("stuntHelpClose");
  ASSERT_TRUE(stunt()["on"]);
  // A car without a FlipControl skips this check. While the mode is on the correction is 0, and
  // leaving the car must bring the initial value back.
  if (flip) {
    EXPECT_EQ(flip->rotationCorrection(), 0.f);
  }
  pressF();
  ASSERT_FALSE(GameManager::Instance->InTheCar);
  EXPECT_FALSE(car.useAccelerometer);
  if (flip) {
    EXPECT_EQ(flip->rotationCorrection(), flip->initialRotationCorrection()) << "flips are put right again";
  }
  const int before = money();
  EXPECT_FALSE(cmd("stunt score 5000").ok) << "a player on foot has no car to score";
  EXPECT_EQ(money(), before);
  EXPECT_FALSE(UIManager::Instance->stunter);
}

}  // namespace
