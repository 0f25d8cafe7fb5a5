/*
 * Plays the mission chain in a small on-foot scene and checks what a finished step changes: the
 * index, the bubble's text, the money, the reward note and the adverts asked of the host. The
 * small accessors find the mission through the live UIManager, taking child 0 of its object as the
 * bubble and child 1 as the reward note. The tests mostly set MissionIndex to jump to a step,
 * drive the game by map, taps or walking, then compare with counts read beforehand.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Text.h"
#include "game/economy/Bank.h"
#include "game/hud/Mission.h"
#include "game/hud/MissionCommands.h"
#include "game/world/MissionTarget.h"
#include "tests/support/OnFootFixture.h"

namespace {

using gx::test::OnFootFixture;

Mission& mission(OnFootFixture& f) { return *f.ui().Mission->get<Mission>(); }
gx::Object& bubble(OnFootFixture& f) { return *f.ui().Mission->child(0); }
gx::Object& reward(OnFootFixture& f) { return *f.ui().Mission->child(1); }
const std::string& bubbleText(OnFootFixture& f) { return bubble(f).child(0)->get<gx::Text>()->text; }
int money() { return Bank::Instance->MyMoney; }

// A fresh start with the first visit's tutorial page put away, as a player would.
void begin(OnFootFixture& f) {
  MissionCommands::registerAll(f.rt());
  f.ui().Tutorial->setActive(false);
  f.ctx.frames(1);
}

TEST(Mission, OpeningTheMapPaysThenLookingAroundFinishesByItselfTenSecondsLater) {
  OnFootFixture f;
  begin(f);
  EXPECT_EQ(bubbleText(f), "乘上一辆车");
  EXPECT_FALSE(reward(f).activeSelf());
  mission(f).MissionIndex = 1;
  const int start = money();
  const int ads = f.ctx.hostCalls("ChaPing");

  f.ui().OpenMap(true);
  EXPECT_EQ(mission(f).MissionIndex, 2);
  EXPECT_EQ(bubbleText(f), "到处逛逛");
  EXPECT_EQ(money(), start + 200);
  EXPECT_EQ(f.ui().moneyText->text, std::to_string(start + 200) + "$");
  EXPECT_TRUE(reward(f).activeSelf()) << "the reward shows as the step pays";
  EXPECT_EQ(f.ctx.hostCalls("ChaPing"), ads + 1);
  EXPECT_EQ(f.ctx.log().count("info", "MissionIndex1——Finish"), 1);
  // The map stops the game, and the wander's ten seconds with it.
  f.ctx.simulate(12.0);
  // While the game is stopped simulate counts real time, so twelve real seconds have passed here,
  // two more than the wander needs, without moving the step.
  EXPECT_EQ(mission(f).MissionIndex, 2);
  f.ui().OpenMap(false);

  // The two waits bracket the ten seconds: at 9.8 s the step still stands, and at 9.8 + 0.4 = 10.2
  // s it has finished.
  f.ctx.simulate(9.8);
  EXPECT_EQ(mission(f).MissionIndex, 2);
  EXPECT_FALSE(reward(f).activeSelf()) << "the reward note goes away by itself";
  f.ctx.simulate(0.4);
  EXPECT_EQ(mission(f).MissionIndex, 3);
  EXPECT_EQ(bubbleText(f), "点击右上角切换武器");
  EXPECT_EQ(money(), start + 400);
  EXPECT_TRUE(reward(f).activeSelf());
}

TEST(Mission, TheLastTextStaysAndNothingPaysPastIt) {
  // Step 9 is where finishing step 8 leads, and 12 lies beyond it; both must show the closing text
  // and keep their index.
  for (int start : {9, 12}) {
    SCOPED_TRACE("the chain starts at " + std::to_string(start));
    OnFootFixture f;
    mission(f).MissionIndex = start;
    begin(f);
    const int before = money();
    mission(f).MissionFinish();
    // Eleven seconds outlast the ten of the wander, so a step that finished by time would show up
    // here.
    f.ctx.simulate(11.0);
    EXPECT_EQ(mission(f).MissionIndex, start);
    EXPECT_EQ(bubbleText(f), "你完成了所有任务，自由探索吧!");
    EXPECT_EQ(money(), before);
    EXPECT_FALSE(reward(f).activeSelf());
    EXPECT_EQ(f.rt().console().state()["mission"]["text"], "你完成了所有任务，自由探索吧!");
  }
}

TEST(Mission, TheButtonBringsTheBubbleBackWithAnAdvertAndTheGameOverScreenHidesIt) {
  OnFootFixture f;
  begin(f);
  ASSERT_TRUE(f.ctx.console("ui tap MissionBubble").ok);
  f.ctx.frames(2);
  EXPECT_FALSE(bubble(f).activeSelf()) << "a tap puts the bubble away";
  const int ads = f.ctx.hostCalls("ChaPing");
  ASSERT_TRUE(f.ctx.console("ui tap Mission").ok);
  f.ctx.frames(2);
  EXPECT_TRUE(bubble(f).activeSelf());
  EXPECT_EQ(f.ctx.hostCalls("ChaPing"), ads + 1);
  EXPECT_EQ(mission(f).MissionIndex, 0) << "a look at the bubble finishes nothing";

  f.ui().GameOverUIObj->setActive(true);
  f.ctx.frames(1);
  EXPECT_FALSE(f.ui().Mission->activeSelf());
}

// A target volume ten metres ahead of the player, on the floor.
MissionTarget& target(OnFootFixture& f, int index) {
  gx::Object& o = f.world().create("MissionTarget_" + std::to_string(index));
  o.setTag("Target");
  o.transform().setPosition({0.f, 1.5f, 10.f});
  auto& box = o.add<gx::BoxCollider>();
  // About the centre at (0, 1.5, 10) this spans y 0 to 3 and z 8 to 12, so a player walking from z
  // 0 enters at z 8.
  box.setSize({6.f, 3.f, 4.f});
  box.setIsTrigger(true);
  auto& t = o.add<MissionTarget>();
  t.TargetIndex = index;
  t.MissionObject = f.ui().Mission;
  return t;
}

void walkForward(OnFootFixture& f, double seconds) {
  f.rt().input().setAxis("Vertical", 1.f);
  f.ctx.simulate(seconds);
  f.rt().input().setAxis("Vertical", 0.f);
  f.ctx.frames(2);
}

TEST(MissionTarget, WalkingInFinishesOnlyItsOwnStep) {
  struct Case {
    int step, target, stepAfter;
  };
  for (const Case c : {Case{3, 5, 3}, Case{5, 5, 6}, Case{8, 8, 9}, Case{6, 8, 6}}) {
    SCOPED_TRACE("step " + std::to_string(c.step) + ", target " + std::to_string(c.target));
    OnFootFixture f;
    begin(f);
    target(f, c.target);
    mission(f).MissionIndex = c.step;
    const int before = money();
    walkForward(f, 2.0);
    // Shows the walk got past the near face at z 8; without it the cases that expect no change,
    // such as step 3 at target 5, would pass for a player who stayed outside.
    ASSERT_GT(f.player().transform().position().z, 8.5f) << "the player never reached the target";
    EXPECT_EQ(mission(f).MissionIndex, c.stepAfter);
    EXPECT_EQ(money(), before + (c.stepAfter != c.step ? 200 : 0));
  }
}

TEST(MissionTarget, ABodyOtherThanThePlayerFinishesNothing) {
  OnFootFixture f;
  begin(f);
  target(f, 5);
  mission(f).MissionIndex = 5;
  gx::Object& crate = f.world().create("Crate");
  crate.setTag("Phzx");
  // Starts above the volume's top at y 3, so the crate enters by falling; the step already matches
  // the target, which leaves the body as the reason not to finish.
  crate.transform().setPosition({0.f, 4.f, 10.f});
  crate.add<gx::BoxCollider>().setSize({0.5f, 0.5f, 0.5f});
  crate.add<gx::RigidBody>().setMass(5.f);
  f.ctx.simulate(1.5);
  ASSERT_LT(crate.transform().position().y, 1.f) << "the crate never fell into the volume";
  EXPECT_EQ(mission(f).MissionIndex, 5);
  EXPECT_EQ(f.rt().console().state()["mission"]["targetsActive"], nlohmann::json::array({5}));
}

}  // namespace
