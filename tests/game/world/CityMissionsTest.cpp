/*
 * Plays the missions, the cassette secret and the Ferris wheel in the whole city, using console
 * commands, button taps and walking input. A test places the player, turns him, lets time pass
 * with run and reads the result from the console's state. The steps inside a test depend on their
 * order: each starts from the position, money and mission index the previous one left. Walks go
 * through the real scene, so failure messages tell where the player stopped.
 */
#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/director/GameManager.h"
#include "game/economy/Bank.h"
#include "game/hud/Mission.h"
#include "game/hud/UIManager.h"
#include "game/player/PlayerController.h"
#include "tests/support/CityFixture.h"

namespace {

using nlohmann::json;

// The real city, headless, played as a player plays it: on foot, by the HUD's buttons.
class CityMissions : public gx::test::CityFixture {
 protected:
  CityMissions() : CityFixture(Character::Unpicked) {}
  // A missing object is reported as a failure and the origin returned, so the test can go on
  // without following a null pointer.
  glm::vec3 where(const char* name) {
    const gx::Object* o = rt().world().findAny(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->transform().position() : glm::vec3(0.f);
  }
  // The ground under (x, z), for standing the player there.
  float ground(float x, float z) {
    // The ray starts at height 80 and ends at -20. The first surface on the way down counts, which
    // may be a roof, and without a hit the ground is taken as 0.
    auto hit = gx::physicsWorldOf(rt())->raycast({x, 80.f, z}, {0.f, -1.f, 0.f}, 100.f);
    return hit ? hit->point.y : 0.f;
  }
  // The height of p is ignored; the player is put one metre above the ground found there and needs
  // some time to settle. A failed ASSERT leaves only this helper, and the calling test carries on.
  void standAt(glm::vec3 p) { ASSERT_TRUE(cmd(fmt::format("tp {} {} {}", p.x, ground(p.x, p.z) + 1.f, p.z)).ok); }
  void face(glm::vec3 p) { ASSERT_TRUE(cmd(fmt::format("face {} {} {}", p.x, p.y, p.z)).ok); }
  // The stick must be let go again, or the player would keep walking through the later steps; the
  // last tenth of a second lets him stop.
  void walk(double seconds) {
    rt().input().setAxis("Vertical", 1.f);
    run(seconds);
    rt().input().setAxis("Vertical", 0.f);
    run(0.1);
  }
  int money() { return Bank::Instance->MyMoney; }
  // Steps this walk does not show (the dropped money's, a headshot's) are taken as
  // finished; they are played through in their own tests.
  void skipTo(int step) { UIManager::Instance->Mission->get<Mission>()->MissionIndex = step; }
};

TEST_F(CityMissions, TheFirstStepsPayTheirRewardAndTheHillAndTheDinosaurFinishTheirs) {
  json m = state("mission");
  ASSERT_EQ(m["index"], 0);
  EXPECT_EQ(m["text"], "乘上一辆车");
  EXPECT_TRUE(m["shown"]);
  EXPECT_TRUE(m["bubbleShown"]);
  EXPECT_EQ(m["targetsActive"], json::array({5, 8}));
  int paid = money();

  ASSERT_TRUE(cmd("tp car nearest").ok);
  run(0.3);
  pressF();
  ASSERT_TRUE(GameManager::Instance->InTheCar);
  m = state("mission");
  EXPECT_EQ(m["index"], 1);
  EXPECT_EQ(m["text"], "打开小地图");
  EXPECT_TRUE(m["rewardShown"]);
  EXPECT_EQ(money(), paid + 200);
  EXPECT_EQ(state("hud")["moneyText"], fmt::format("{}$", paid + 200));
  // The phone's cheat asks for the ride: not from behind the wheel.
  GameManager::Instance->RideFerrisWheel(true);
  run(0.1);
  EXPECT_EQ(state("ferris")["riding"], false);
  EXPECT_EQ(state("hud")["actionText"], "先下车，才能坐摩天轮");
  EXPECT_FALSE(shown("ferrisRideBtn"));
  pressF();
  ASSERT_FALSE(GameManager::Instance->InTheCar);
  // Up the hill, clear of the car's door, whose button lies over the weapon arrows.
  const glm::vec3 hill = where("MissionTarget_5");
  // Seven metres short of the target, so that the step is later finished by walking into it and
  // not by the teleport.
  standAt(hill + glm::vec3(0.f, 0.f, -7.f));
  run(3.0);
  EXPECT_FALSE(state("mission")["rewardShown"]) << "the reward note goes away by itself";

  ASSERT_TRUE(cmd("ui tap MiniMapFrame").ok);
  run(0.1);
  ASSERT_TRUE(state("map")["open"]);
  EXPECT_EQ(state("mission")["text"], "到处逛逛");
  ASSERT_TRUE(cmd("ui tap MapClose").ok);
  // Nothing is done during this wait: the wandering step finishes with time alone.
  run(10.2);
  EXPECT_EQ(state("mission")["text"], "点击右上角切换武器");
  ASSERT_TRUE(cmd("ui tap WeaponNext").ok);
  run(0.1);
  EXPECT_EQ(state("mission")["index"], 4);
  // Four steps at 200 each since the start: 4 * 200 = 800. The phone step then makes it 1000.
  EXPECT_EQ(money(), paid + 800);

  ASSERT_TRUE(cmd("ui tap PhoneButton").ok);
  run(1.0);
  EXPECT_EQ(state("mission")["text"], "前往山顶寻宝");
  EXPECT_EQ(money(), paid + 1000);
  ASSERT_TRUE(cmd("ui tap PhoneButton").ok) << "the phone goes down again";
  run(1.0);
  // Counted afresh from here, so the hill's own reward shows as a plain 200.
  paid = money();
  face(hill);
  walk(1.5);
  m = state("mission");
  EXPECT_EQ(m["index"], 6) << "never reached the hilltop from " << state("player")["pos"];
  EXPECT_EQ(m["text"], "捡起路人掉落的钱");
  EXPECT_EQ(money(), paid + 200);

  skipTo(8);
  const glm::vec3 dino = where("MissionTarget_8");
  standAt(dino + glm::vec3(0.f, 0.f, -9.f));
  run(0.5);
  face(dino);
  walk(1.0);
  m = state("mission");
  EXPECT_EQ(m["index"], 9) << "never reached the dinosaur from " << state("player")["pos"];
  EXPECT_EQ(m["text"], "你完成了所有任务，自由探索吧!");
  // With the last step done no target is left on, where the start had 5 and 8.
  EXPECT_EQ(m["targetsActive"], json::array());
}

TEST_F(CityMissions, TheCassetteCarriedFromTheYardSwitchesOnTheTvAndTheTvAnswersShotsAndPunches) {
  ASSERT_EQ(state("secrets")["hidden"], 1);
  const glm::vec3 tape = where("Cassette");
  const glm::vec3 tv = where("Tv");
  // The direction from the cassette to the TV, flattened to the ground. Standing 1.8 metres back
  // along it puts the cassette between the player and the TV: with the tape at x = 0 and the TV at
  // x = 10, he stands at x = -1.8 and faces both.
  const glm::vec3 toTv = glm::normalize(glm::vec3(tv.x - tape.x, 0.f, tv.z - tape.z));
  standAt(tape - toTv * 1.8f);
  run(0.5);
  ASSERT_TRUE(cmd("weapon 2").ok) << "the fists";
  face(tape);
  run(0.3);
  ASSERT_TRUE(shown("grabBtn")) << "the cassette is offered to the fists";
  ASSERT_TRUE(cmd("ui tap grabBtn").ok);
  run(0.1);
  ASSERT_TRUE(state("grab")["holding"]);

  bool found = false;
  // At most 80 walks of a quarter second, 20 seconds of walking. He is turned to the TV anew
  // before each one, since obstacles may push him off the line, and the loop ends as soon as the
  // secret counts as found.
  for (int i = 0; i < 80 && !found; ++i) {
    face(tv + glm::vec3(0.f, 0.5f, 0.f));
    walk(0.25);
    found = state("secrets")["found"] == 1;
  }
  ASSERT_TRUE(found) << "the cassette never reached the TV; the player stopped at " << state("player")["pos"];
  EXPECT_EQ(state("secrets")["hidden"], 0);
  EXPECT_FALSE(state("grab")["holding"]);
  gx::Object& set = *rt().world().findAny("Tv");
  EXPECT_TRUE(set.child(0)->activeSelf()) << "the TV came on";

  // Shot at, the glass switches the set off; a punch switches it on again.
  const glm::vec3 screen = set.transform().position() + set.transform().up() * 0.42f;
  standAt(screen + set.transform().forward() * 4.f);
  run(0.3);
  ASSERT_TRUE(cmd("weapon 3").ok) << "the pistol";
  face(screen);
  run(0.5);
  // A short press, meant for one shot: a second hit could switch the set over again and spoil the
  // check.
  ASSERT_TRUE(cmd("button Firetouch down").ok);
  run(0.05);
  ASSERT_TRUE(cmd("button Firetouch up").ok);
  run(0.5);
  EXPECT_FALSE(set.child(0)->activeSelf()) << "the shot missed the glass";
  // Much closer than for the pistol, so that the fist can reach the glass.
  standAt(screen + set.transform().forward() * 1.2f);
  run(0.3);
  ASSERT_TRUE(cmd("weapon 2").ok);
  face(screen);
  run(0.5);
  ASSERT_TRUE(cmd("button Firetouch down").ok);
  run(0.05);
  ASSERT_TRUE(cmd("button Firetouch up").ok);
  run(1.0);
  EXPECT_TRUE(set.child(0)->activeSelf()) << "the punch missed the glass";
}

TEST_F(CityMissions, TheFerrisWheelIsRiddenFromItsPlatformWithTheViewFromTheCabin) {
  const gx::Object& gate = *rt().world().findAny("FerrisGate");
  const glm::vec3 base = gate.transform().position();
  standAt(base + glm::vec3(0.f, 0.f, -5.f));
  run(0.5);
  ASSERT_TRUE(shown("ferrisRideBtn")) << "no ride offered at " << state("player")["pos"];
  ASSERT_TRUE(cmd("ui tap ferrisRideBtn").ok);
  run(0.1);
  json f = state("ferris");
  ASSERT_EQ(f["riding"], true);
  // The wheel has been turning, so which cabin is lowest is not fixed here; any valid seat will
  // do.
  EXPECT_GE(f["seat"].get<int>(), 0);
  EXPECT_FALSE(GameManager::Instance->player->object().activeSelf());
  EXPECT_FALSE(state("hud")["FPSControls"]);
  EXPECT_TRUE(shown("ferrisLeaveBtn"));
  // The camera travels with the cabin, so its height is noted at boarding and compared after the
  // wait.
  const glm::vec3 boarded = where("FerrisWheelCam");
  EXPECT_LT(boarded.y, 4.f) << "boarded at the bottom";
  run(15.0);
  EXPECT_GT(where("FerrisWheelCam").y, boarded.y + 3.f) << "the cabin rises";

  ASSERT_TRUE(cmd("ui tap ferrisLeaveBtn").ok);
  run(0.3);
  EXPECT_EQ(state("ferris")["riding"], false);
  EXPECT_TRUE(GameManager::Instance->player->object().activeSelf());
  EXPECT_TRUE(state("hud")["FPSControls"]);
  EXPECT_TRUE(shown("ferrisRideBtn")) << "back on the platform";
}

}  // namespace
