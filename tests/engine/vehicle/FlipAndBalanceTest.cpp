#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/Balance.h"
#include "engine/vehicle/FlipControl.h"
#include "tests/engine/vehicle/DrivingFixture.h"

namespace {

using Airborne = gx::test::DrivingFixture;

TEST_F(Airborne, RotationCorrectionDecidesWhetherAJumpLandsOnTheWheels) {
  const struct {
    float correction;
    bool landsOnWheels;
  } cases[] = {{4.f, true}, {0.f, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.correction);
    gx::Vehicle& v = car({0.f, 0.4f, 0.f});
    v.object().get<gx::FlipControl>()->setRotationCorrection(c.correction);
    // Thrown up with a hard roll, as off the edge of a ramp.
    v.body()->setVelocity({0.f, 9.f, 0.f});
    v.body()->setAngularVelocity({0.f, 0.f, 5.f});
    run(0.3f);
    ASSERT_EQ(v.groundedWheelCount(), 0);
    run(1.6f);
    EXPECT_EQ(gx::math::up(v.rotation()).y > 0.8f && v.groundedWheelCount() >= 3, c.landsOnWheels)
        << "up.y " << gx::math::up(v.rotation()).y;
    rt_.world().destroy(v.object());
    rt_.frame(kStep);
  }
}

TEST_F(Airborne, AirControlPitchesTheNoseDown) {
  gx::Vehicle& v = car();
  v.object().get<gx::FlipControl>()->setRotationCorrection(0.f);
  v.body()->setVelocity({0.f, 8.f, 0.f});
  v.input().setPitch(1.f);
  run(0.5f);
  EXPECT_LT(gx::math::forward(v.rotation()).y, -0.5f);
}

TEST_F(Airborne, BalanceKeepsATwoWheelerUp) {
  gx::CarLayout bike;
  bike.mass = 250.f;
  bike.width = 0.4f;
  bike.length = 1.8f;
  bike.bodyTop = 0.85f;
  bike.halfTrack = 0.f;  // wheels in line
  bike.frontAxle = 0.7f;
  bike.rearAxle = -0.7f;
  bike.canBoost = false;
  const struct {
    bool balance;
    bool staysUp;
  } cases[] = {{true, true}, {false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.balance);
    gx::Vehicle& v = *gx::buildCar(rt_.world(), "Bike", {0.f, 0.4f, 0.f}, bike).get<gx::Vehicle>();
    // A two-wheeler is built with its balance; the case without switches it off.
    v.object().get<gx::Balance>()->setEnabled(c.balance);
    // A nudge sideways, as a bump would give.
    run(0.2f);
    v.body()->setAngularVelocity({0.f, 0.f, 0.6f});
    v.input().setAccelerator(0.5f);
    // Without balance the bike does not just lean: it goes over and tumbles on, so where it
    // is at one instant depends on rounding (it differs between x86-64 and ARM); whether it
    // ever went over does not.
    float lowest = 1.f;
    for (int i = 0; i < static_cast<int>(4.f / kStep); ++i) {
      rt_.frame(kStep);
      lowest = std::min(lowest, gx::math::up(v.rotation()).y);
    }
    EXPECT_EQ(lowest > 0.9f, c.staysUp) << "lowest up.y " << lowest;
    if (c.staysUp) {
      EXPECT_GT(v.forwardSpeed(), 5.f);
      // Through a turn it leans in and rides on.
      v.input().setSteering(0.6f);
      int airborne = 0;
      for (int i = 0; i < 100; ++i) {
        rt_.frame(kStep);
        if (v.groundedWheelCount() == 0) ++airborne;
      }
      EXPECT_LT(airborne, 10) << "hops through the turn";
      EXPECT_GT(gx::math::up(v.rotation()).y, 0.7f);
      EXPECT_LT(gx::math::right(v.rotation()).y, -0.1f) << "leans right, into the turn";
    }
    rt_.world().destroy(v.object());
    rt_.frame(kStep);
  }
}

}  // namespace
