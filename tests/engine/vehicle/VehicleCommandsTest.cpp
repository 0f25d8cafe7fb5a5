/*
 * Runs the vehicle console commands as a user would: it spawns a sandbox car, drives it through
 * the input axes and reads its speed from the console's state. It also checks that registering
 * them leaves an earlier handler of the same command working.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/vehicle/VehicleCommands.h"
#include "tests/engine/vehicle/DrivingFixture.h"

namespace {

using VehicleCommands = gx::test::DrivingFixture;

TEST_F(VehicleCommands, SandboxCarDrivesOnTheKeyboardAxes) {
  // Another module's form of the shared command must keep working.
  int earlierCalls = 0;
  rt_.console().add("sandbox", "render", [&](const gx::Console::Args&) {
    ++earlierCalls;
    return gx::CommandResult::done();
  });
  gx::registerVehicleCommands(rt_);
  EXPECT_TRUE(rt_.console().execute("sandbox render").ok);
  EXPECT_EQ(earlierCalls, 1);

  ASSERT_TRUE(rt_.console().execute("sandbox vehicle").ok);
  run(1.f);
  // Still one call: "sandbox vehicle" went to the new handler and did not pass through the earlier
  // one.
  EXPECT_EQ(earlierCalls, 1);
  nlohmann::json state = rt_.console().state()["vehicles"];
  ASSERT_EQ(state["count"], 1);
  EXPECT_LT(state["speeds"][0].get<float>(), 0.1f);

  rt_.input().setAxis("Vertical", 1.f);
  rt_.input().setAxis("Horizontal", 0.5f);
  run(3.f);
  state = rt_.console().state()["vehicles"];
  EXPECT_GT(state["speeds"][0].get<float>(), 8.f);
  auto* car = rt_.world().find("SandboxCar");
  ASSERT_NE(car, nullptr);
  // A forward x of 0.2 is a heading about 11.5 degrees to the right of +z.
  EXPECT_GT(gx::math::forward(car->transform().rotation()).x, 0.2f) << "Horizontal steers right";
}

}  // namespace
