/*
 * Feeds scripted motion straight into a stunt detector, with no physics, and checks the text it
 * shows, the points it pays and the reports it sends. Each script is a list of phases; the loop
 * advances position and rotation by one fixed step and hands the result to observe(). A second
 * test puts the detector on a world object and switches it off in the middle of a drift.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/vehicle/StuntDetector.h"
#include "engine/vehicle/StuntText.h"
#include "tests/engine/core/TempFolder.h"
#include "tests/engine/core/TestConfig.h"
#include "tests/engine/vehicle/StuntTexts.h"

namespace {

constexpr float kStep = 0.02f;

// A stretch of scripted driving: the car keeps these velocities for a number of steps.
struct Phase {
  int steps;
  glm::vec3 velocity;
  glm::vec3 spin;  // rad/s, world
  // Wheels touching the ground; 0 puts the car in the air, which is how a script starts a jump.
  int grounded;
  // Compared once, after the last step of the phase, so texts shown in between are not checked.
  std::string textAfter;
};

struct Case {
  const char* name;
  std::vector<Phase> phases;
  float score;  // total once the script is over
  // Calls the score listener gets over the whole script; a stunt ended by a crash makes none.
  int reports;
};

// Turns only the direction of travel, not the car. At 30 degrees and 15 m/s the sideways part is
// 15 × sin 30° = 7.5 m/s, which is what makes the motion a drift.
glm::vec3 headingAt(float degrees, float speed) {
  return glm::vec3(std::sin(degrees * gx::math::kDegToRad), 0.f, std::cos(degrees * gx::math::kDegToRad)) * speed;
}

const float kTurn = 2.f * gx::math::kPi;

const Case kCases[] = {
    {"drift",
     {{103, headingAt(30.f, 15.f), {}, 4, "漂移: 30 m"},  // 103 × 0.3 m = 30.9 m
      {30, headingAt(0.f, 15.f), {}, 4, ""}},
     309.f, 1},
    {"jump",
     {{10, {0.f, 0.f, 20.5f}, {}, 4, ""},
      {50, {0.f, 0.f, 20.5f}, {}, 0, "跳跃: 20 m"},
      {5, {0.f, 0.f, 20.5f}, {}, 4, ""}},
     20.f * 20.f, 1},
    {"back flip twice",
     {{10, {0.f, 0.f, 10.2f}, {}, 4, ""},
      {75, {0.f, 0.f, 10.2f}, {-2.f * kTurn / 1.5f, 0.f, 0.f}, 0, "跳跃: 15 m + 后空翻 x2"},
      {5, {0.f, 0.f, 10.2f}, {}, 4, ""}},
     15.f * 20.f + 2 * 500.f, 1},
    {"crash ends a drift unpaid",
     {{51, headingAt(30.f, 15.f), {}, 4, "漂移: 15 m"},
      {1, {}, {}, 4, "Crashed"},
      {100, {}, {}, 4, ""}},
     0.f, 0},
};

TEST(StuntDetector, ScriptedMotionsTable) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    gx::StuntDetector detector;
    detector.setTexts(gx::test::stuntTexts());
    std::vector<std::pair<std::string, float>> reports;
    detector.setScoreListener([&](const std::string& text, float total) { reports.emplace_back(text, total); });
    gx::VehicleMotion m;
    for (size_t p = 0; p < c.phases.size(); ++p) {
      const Phase& phase = c.phases[p];
      for (int i = 0; i < phase.steps; ++i) {
        m.velocity = phase.velocity;
        m.angularVelocity = phase.spin;
        m.groundedWheels = phase.grounded;
        m.position += m.velocity * kStep;
        if (glm::length(phase.spin) > 0.f) {
          // The spin is given in world axes, so the step's turn multiplies from the left. The
          // check above keeps a zero spin out of normalize(), which would yield NaN.
          m.rotation = glm::angleAxis(glm::length(phase.spin) * kStep, glm::normalize(phase.spin)) * m.rotation;
        }
        detector.observe(m, kStep);
      }
      EXPECT_EQ(detector.stuntText(), phase.textAfter) << "after phase " << p;
    }
    // The margin covers one metre of a jump, 20 points, yet a missed flip, worth 500, still fails.
    EXPECT_NEAR(detector.score(), c.score, 25.f);
    ASSERT_EQ(static_cast<int>(reports.size()), c.reports);
    if (!reports.empty()) {
      EXPECT_EQ(reports.back().first, gx::stunt::scoreText(gx::test::stuntTexts(), static_cast<int64_t>(detector.score())));
      EXPECT_EQ(reports.back().second, detector.score());
    }
  }
}

TEST(StuntDetector, SwitchingOffDropsTheStuntButKeepsTheTotal) {
  gx::test::TempFolder tmp;
  gx::Runtime rt(gx::test::testConfig(tmp.path()));
  auto& detector = rt.world().create("Car").add<gx::StuntDetector>();
  rt.frame(kStep);

  gx::VehicleMotion m;
  m.groundedWheels = 4;
  m.velocity = headingAt(30.f, 15.f);
  // Sixty steps of 0.3 m drift for 18 m; the 30 straight steps that follow end the drift, so its
  // points are in the total before it is noted.
  for (int i = 0; i < 60; ++i) detector.observe(m, kStep);
  m.velocity = headingAt(0.f, 15.f);
  for (int i = 0; i < 30; ++i) detector.observe(m, kStep);
  const float banked = detector.score();
  ASSERT_GT(banked, 0.f);

  m.velocity = headingAt(30.f, 15.f);
  // A second drift, still running and so not yet paid when the detector is switched off.
  for (int i = 0; i < 30; ++i) detector.observe(m, kStep);
  ASSERT_TRUE(detector.drifting());
  detector.setEnabled(false);
  EXPECT_EQ(detector.stuntText(), "");
  EXPECT_FALSE(detector.drifting());
  EXPECT_EQ(detector.score(), banked);
  detector.resetScore();
  EXPECT_EQ(detector.score(), 0.f);
}

}  // namespace
