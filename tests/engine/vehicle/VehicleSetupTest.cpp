/*
 * Covers how a vehicle is put together rather than how it handles: cars with missing or unusable
 * parts must warn and let the game run on, and copies of a car template must each drive with their
 * own parts.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/Wheel.h"
#include "engine/vehicle/Vehicle.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/engine/vehicle/DrivingFixture.h"

namespace {

using VehicleSetup = gx::test::DrivingFixture;

TEST_F(VehicleSetup, ACarWithoutBodyOrWheelsSaysSoAndTheGameGoesOn) {
  // Has to exist before the cars are set up, or their warnings would be missed.
  gx::test::LogCapture log;
  auto& bare = rt_.world().create("Bare").add<gx::Vehicle>();
  auto& boxcart = rt_.world().create("Boxcart");
  boxcart.add<gx::RigidBody>();
  auto& wheelless = boxcart.add<gx::Vehicle>();
  wheelless.input().setAccelerator(1.f);
  // Built directly instead of through car(), which would run a second of frames before the radius
  // could be spoiled.
  gx::Vehicle& lopsided = *gx::buildCar(rt_.world(), "Lopsided", {5.f, 0.4f, 0.f}).get<gx::Vehicle>();
  lopsided.object().findChild("WheelFL")->get<gx::Wheel>()->radius = 0.f;
  run(0.5f);
  // Half a second is 25 frames, so a count of one also shows that the warning is not repeated each
  // frame.
  EXPECT_EQ(log.count("warn", "Lopsided", "WheelFL", "radius"), 1);
  // Only the wheel with the zero radius is left out; the other three stay in use.
  EXPECT_EQ(lopsided.wheels().size(), 3u);
  EXPECT_EQ(log.count("warn", "Bare", "no RigidBody"), 1);
  EXPECT_EQ(log.count("warn", "Boxcart", "no Wheel"), 1);
  EXPECT_EQ(bare.groundedWheelCount(), 0);
  EXPECT_EQ(wheelless.groundedWheelCount(), 0);
}

TEST_F(VehicleSetup, ACopyOfACarTemplateDrivesOnItsOwn) {
  gx::Object& tpl = rt_.world().createTemplate("CarTemplate");
  gx::buildCar(rt_.world(), "Car", {0.f, 0.f, 0.f}, {}, &tpl);
  gx::Object& a = rt_.world().instantiate(tpl, {0.f, 0.4f, 0.f}, {1.f, 0.f, 0.f, 0.f});
  gx::Object& b = rt_.world().instantiate(tpl, {10.f, 0.4f, 0.f}, {1.f, 0.f, 0.f, 0.f});
  auto* first = a.getInChildren<gx::Vehicle>();
  auto* second = b.getInChildren<gx::Vehicle>();
  ASSERT_TRUE(first && second);
  run(1.f);
  first->input().setAccelerator(1.f);
  run(2.f);
  EXPECT_EQ(first->wheels().size(), 4u);
  EXPECT_EQ(first->groundedWheelCount(), 4);
  EXPECT_GT(first->forwardSpeed(), 5.f);
  // Only the first copy got the accelerator, so any movement of the second means that they share
  // input or parts.
  EXPECT_LT(second->speed(), 0.05f) << "the copies share a part";
  for (const auto& w : first->wheels()) EXPECT_EQ(&w->object().root(), &a) << "a wheel of the template or the other copy";
}

}  // namespace
