/*
 * Drives a built car over the flat floor in full physics and holds its behaviour to measured
 * bounds: resting, speeding up, boosting, braking, steering, drifting and running on a flat tyre.
 * A test sets values on the car's input, which stay in force while run() or runUntil() steps time,
 * then reads back speed, heading or wheel state. Tests with a table of cases destroy the car and
 * step one frame at the end of each case, so the next car starts from the same spot on a clear
 * floor.
 */
#include <cmath>
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/StuntDetector.h"
#include "engine/vehicle/VehicleEngine.h"
#include "engine/vehicle/Wheel.h"
#include "tests/engine/vehicle/DrivingFixture.h"

namespace {

using Driving = gx::test::DrivingFixture;

// Degrees from +z towards +x: a car facing +z reads 0, and one facing +x gives atan2(1, 0), which
// is 90. Right turns are positive. The result wraps at 180, so a car that turned 200 degrees to
// the right would read -160.
float headingDegrees(const gx::Vehicle& v) {
  const glm::vec3 f = gx::math::forward(v.rotation());
  return std::atan2(f.x, f.z) * gx::math::kRadToDeg;
}

TEST_F(Driving, RestsStillOnItsWheelsThenWakesToDrive) {
  gx::Vehicle& v = car();
  const glm::vec3 start = v.position();
  run(3.f);
  EXPECT_EQ(v.groundedWheelCount(), 4);
  EXPECT_LT(v.speed(), 0.05f);
  EXPECT_LT(glm::length(v.position() - start), 0.05f);
  // These are cosines of the tilt: 0.999 allows the ground normal about 2.6 degrees and 0.995
  // allows the body about 5.7.
  EXPECT_GT(v.groundFrame().up.y, 0.999f);
  EXPECT_GT(gx::math::up(v.rotation()).y, 0.995f);
  // Parked cars sleep, or forty of them would cost a frame's physics budget.
  EXPECT_TRUE(v.body()->isSleeping());
  v.input().setAccelerator(1.f);
  run(1.f);
  EXPECT_GT(v.forwardSpeed(), 3.f);
}

TEST_F(Driving, AcceleratesStraightUpToTopSpeed) {
  gx::Vehicle& v = car();
  v.input().setAccelerator(1.f);
  const float to25 = runUntil(10.f, [&] { return v.forwardSpeed() > 25.f; });
  // runUntil() returns -1 when time runs out, which would pass the upper limit below, so the lower
  // bound has to be checked too.
  EXPECT_GT(to25, 0.f) << "never reached 25 m/s";
  EXPECT_LT(to25, 6.f);
  EXPECT_LT(std::abs(headingDegrees(v)), 2.f);
  EXPECT_LT(std::abs(v.position().x), 1.f);
  run(30.f);
  const float top = v.engine()->topSpeed;
  EXPECT_GT(v.forwardSpeed(), 0.85f * top);
  EXPECT_LT(v.forwardSpeed(), 1.02f * top);
  EXPECT_GT(gx::math::up(v.rotation()).y, 0.99f) << "pitches or rolls at top speed";
}

TEST_F(Driving, NitrousOnlyOnCarsThatHaveIt) {
  // The order of the rows matters: the first one drives without boost, and its time becomes the
  // yardstick for the other two.
  const struct {
    bool canBoost, boost, boosting;
  } cases[] = {{true, false, false}, {true, true, true}, {false, true, false}};
  float plain = 0.f;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.canBoost << c.boost);
    gx::CarLayout layout;
    layout.canBoost = c.canBoost;
    gx::Vehicle& v = car({0.f, 0.4f, 0.f}, layout);
    v.input().setAccelerator(1.f);
    runUntil(10.f, [&] { return v.forwardSpeed() > 25.f; });
    // Off the line the tyres limit a car, not its engine; at speed the nitrous shows.
    v.input().setBoost(c.boost);
    // The clock starts at about 25 m/s, at the moment the boost is set, so differences in the
    // launch stay out of the comparison.
    const float took = runUntil(20.f, [&] { return v.forwardSpeed() > 40.f; });
    EXPECT_EQ(v.engine()->boosting(), c.boosting);
    if (plain == 0.f) plain = took;
    if (c.boosting) {
      EXPECT_LT(took, 0.8f * plain);
    } else {
      // Having nitrous without using it, or asking for it without having it, may change the time
      // by no more than 0.2 s, which is ten steps.
      EXPECT_NEAR(took, plain, 0.2f);
    }
    rt_.world().destroy(v.object());
    rt_.frame(kStep);
  }
}

TEST_F(Driving, BrakesToAStopThenReversesWhileHeld) {
  gx::Vehicle& v = car();
  v.input().setAccelerator(1.f);
  runUntil(10.f, [&] { return v.forwardSpeed() > 20.f; });
  v.input().setAccelerator(0.f);
  v.input().setBrake(1.f);
  const float from = v.position().z;
  const float stopped = runUntil(5.f, [&] { return v.forwardSpeed() < 0.5f; });
  ASSERT_GT(stopped, 0.f) << "did not stop";
  EXPECT_LT(stopped, 3.f);
  EXPECT_LT(v.position().z - from, 40.f);
  EXPECT_LT(std::abs(headingDegrees(v)), 3.f) << "swerves under braking";
  run(2.f);
  EXPECT_LT(v.forwardSpeed(), -1.f) << "a held brake reverses a standing car";
  v.input().setBrake(0.f);
  // The car is still rolling backwards here, so forwardSpeed() is already below any small positive
  // limit; the wait has to be on speed().
  EXPECT_GT(runUntil(10.f, [&] { return v.speed() < 0.05f; }), 0.f) << "a car left alone rolls to a halt";
  const glm::vec3 parked = v.position();
  run(2.f);
  EXPECT_LT(glm::length(v.position() - parked), 0.02f) << "and stays put";
}

TEST_F(Driving, SteeringTurnsTheWayItPoints) {
  const struct {
    float steering;
    float sign;
  } cases[] = {{1.f, 1.f}, {-1.f, -1.f}, {0.4f, 1.f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.steering);
    gx::Vehicle& v = car({0.f, 0.4f, 0.f});
    v.input().setAccelerator(0.6f);
    runUntil(5.f, [&] { return v.forwardSpeed() > 10.f; });
    v.input().setAccelerator(0.3f);
    v.input().setSteering(c.steering);
    run(1.5f);
    // The sign folds left turns onto right ones: a heading of -50 with sign -1 becomes 50. The 1.5
    // s of steering is kept short because a heading past 180 degrees would wrap and change sign.
    EXPECT_GT(headingDegrees(v) * c.sign, 20.f);
    EXPECT_GT(gx::math::up(v.rotation()).y, 0.95f) << "rolled over";
    rt_.world().destroy(v.object());
    rt_.frame(kStep);
  }
}

TEST_F(Driving, HandbrakeLetsTheRearSlideIntoADrift) {
  const struct {
    float handbrake;
    bool drifts;
  } cases[] = {{0.f, false}, {1.f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.handbrake);
    gx::Vehicle& v = car();
    auto* stunts = v.object().get<gx::StuntDetector>();
    v.input().setAccelerator(1.f);
    runUntil(10.f, [&] { return v.forwardSpeed() > 18.f; });
    v.input().setAccelerator(0.5f);
    v.input().setSteering(0.5f);
    v.input().setHandbrake(c.handbrake);
    bool drifted = false;
    float slip = 0.f;
    // Sixty steps make 1.2 s. The drift flag is latched, since a slide that starts and ends within
    // the loop still counts.
    for (int i = 0; i < 60; ++i) {
      rt_.frame(kStep);
      drifted = drifted || stunts->drifting();
      for (const auto& w : v.wheels()) {
        // The wheels that do not steer stand for the rear ones. The largest slip is kept only for
        // the failure message.
        if (!w->steered) slip = std::max(slip, std::abs(w->sideSlip()));
      }
    }
    EXPECT_EQ(drifted, c.drifts) << "rear slip " << slip << " m/s";
    EXPECT_GT(gx::math::up(v.rotation()).y, 0.9f) << "rolled over";
    rt_.world().destroy(v.object());
    rt_.frame(kStep);
  }
}

TEST_F(Driving, DeflatedWheelLowersItsCornerAndLosesGrip) {
  gx::Vehicle& v = car();
  gx::Wheel* frontLeft = nullptr;
  for (const auto& w : v.wheels()) {
    if (w->object().name() == "WheelFL") frontLeft = w.get();
  }
  ASSERT_NE(frontLeft, nullptr);
  // Height of the body above the wheel, not of the wheel itself: the mount point is turned by the
  // car's rotation and added to its position, so both sinking and leaning show up in it.
  auto cornerHeight = [&](const gx::Wheel& w) { return (v.position() + v.rotation() * w.mount()).y; };
  const float before = cornerHeight(*frontLeft);
  const float gripBefore = frontLeft->effectiveGrip();

  frontLeft->deflate();
  run(2.f);
  EXPECT_LT(cornerHeight(*frontLeft), before - 0.05f);
  EXPECT_LT(frontLeft->effectiveGrip(), gripBefore);
  for (const auto& w : v.wheels()) {
    if (w.get() != frontLeft && w->object().name() == "WheelRR") {
      EXPECT_GT(cornerHeight(*w), cornerHeight(*frontLeft) + 0.05f) << "the car should lean onto the flat";
    }
  }
  // A flat lowers the corner but must not lift another wheel off the floor.
  EXPECT_EQ(v.groundedWheelCount(), 4);
}

}  // namespace
