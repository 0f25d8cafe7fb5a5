#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/Vehicle.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/engine/vehicle/DrivingFixture.h"

namespace {

using VehicleSetup = gx::test::DrivingFixture;

TEST_F(VehicleSetup, ACarWithoutBodyOrWheelsSaysSoAndTheGameGoesOn) {
  gx::test::LogCapture log;
  auto& bare = rt_.world().create("Bare").add<gx::Vehicle>();
  auto& boxcart = rt_.world().create("Boxcart");
  boxcart.add<gx::RigidBody>();
  auto& wheelless = boxcart.add<gx::Vehicle>();
  wheelless.input().setAccelerator(1.f);
  run(0.5f);
  EXPECT_EQ(log.count("warn", "Bare", "no RigidBody"), 1);
  EXPECT_EQ(log.count("warn", "Boxcart", "no Wheel"), 1);
  EXPECT_EQ(bare.groundedWheelCount(), 0);
  EXPECT_EQ(wheelless.groundedWheelCount(), 0);
}

}  // namespace
