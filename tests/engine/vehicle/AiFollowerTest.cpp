#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/AiFollower.h"
#include "tests/engine/vehicle/DrivingFixture.h"

namespace {

using AiDriving = gx::test::DrivingFixture;

TEST_F(AiDriving, DrivesToTheTargetAndStopsThere) {
  // Ahead, to the right, and behind: the last needs a full turn.
  const glm::vec3 targets[] = {{0.f, 0.f, 60.f}, {40.f, 0.f, 35.f}, {-10.f, 0.f, -40.f}};
  // Traffic cars drive without the player's assist.
  gx::CarLayout traffic;
  traffic.helpers = false;
  for (const glm::vec3& target : targets) {
    SCOPED_TRACE(target.x + target.z);
    gx::Vehicle& v = car({0.f, 0.4f, 0.f}, traffic);
    auto& ai = v.object().add<gx::AiFollower>();
    ai.setTarget(target);
    const float took = runUntil(30.f, [&] { return ai.arrived(); });
    ASSERT_GT(took, 0.f) << "still " << glm::length(v.position() - target) << " m away";
    run(3.f);
    glm::vec3 off = v.position() - target;
    off.y = 0.f;
    EXPECT_LT(glm::length(off), ai.arriveRadius + 3.f) << "overshot";
    EXPECT_LT(v.speed(), 0.5f) << "did not stop";
    rt_.world().destroy(v.object());
    rt_.frame(kStep);
  }
}

TEST_F(AiDriving, SwitchedOffItLetsGoOfThePedals) {
  gx::Vehicle& v = car();
  auto& ai = v.object().add<gx::AiFollower>();
  ai.setTarget({0.f, 0.f, 100.f});
  run(1.f);
  ASSERT_GT(v.input().accelerator(), 0.f);
  ai.setEnabled(false);
  EXPECT_EQ(v.input().accelerator(), 0.f);
  EXPECT_EQ(v.input().steering(), 0.f);
  run(6.f);
  EXPECT_LT(v.speed(), 3.f) << "coasts on as if the pedal were held";
}

// A city car carries triggers (its crash box, its door) that move with it; neither they nor
// the held handbrake of an arrived car may keep it awake.
TEST_F(AiDriving, ParkedAndArrivedCarsFallAsleepWithinTwoSecondsAndStayAsleep) {
  for (const bool driven : {false, true}) {
    SCOPED_TRACE(driven ? "arrived" : "parked");
    gx::Vehicle& v = car();
    gx::Object& crash = rt_.world().create("Crash", &v.object());
    auto& box = crash.add<gx::BoxCollider>();
    box.setSize({2.f, 1.f, 6.f});
    box.setIsTrigger(true);
    if (driven) {
      auto& ai = v.object().add<gx::AiFollower>();
      ai.setTarget({0.f, 0.f, 30.f});
      ASSERT_GT(runUntil(30.f, [&] { return ai.arrived() && v.speed() < 0.5f; }), 0.f);
      ASSERT_GT(v.input().handbrake(), 0.f);
    }
    EXPECT_GT(runUntil(2.f, [&] { return v.body()->isSleeping(); }), 0.f);
    for (int i = 0; i < 500; ++i) {
      rt_.frame(kStep);
      ASSERT_TRUE(v.body()->isSleeping()) << "woke after " << i * kStep << " s";
    }
    rt_.world().destroy(v.object());
    rt_.frame(kStep);
  }
}

}  // namespace
