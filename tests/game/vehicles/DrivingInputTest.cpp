/*
 * Checks the pieces that turn touch and keys into driving values, without a city around them.
 * MobileInput holds the values, its setters bound them, and DrivingKeys writes into the same
 * object, so the last test is about who may overwrite whom. SteeringRamp and SteerPad are tried as
 * plain arithmetic. Scene tests set preferences and fields before the first frame, since that
 * frame is when the component acts on them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Device.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/hud/DrivingKeys.h"
#include "game/hud/SteerPad.h"
#include "game/vehicles/MobileInput.h"
#include "game/vehicles/SteeringRamp.h"
#include "tests/support/SceneTestContext.h"

namespace {

TEST(MobileInput, SettersKeepEachControlInItsRange) {
  gx::test::SceneTestContext ctx;
  auto& m = ctx.world().create("CarControls").add<MobileInput>();
  // NaN fails comparisons with both bounds, so a clamp made of comparisons alone could let it
  // through.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    void (MobileInput::*set)(float);
    float MobileInput::*field;
    float given, stored;
  } cases[] = {
      {&MobileInput::SetSteer, &MobileInput::steer, 3.f, 1.f},   {&MobileInput::SetSteer, &MobileInput::steer, -7.f, -1.f},
      {&MobileInput::SetAccel, &MobileInput::accel, -0.5f, 0.f}, {&MobileInput::SetAccel, &MobileInput::accel, 0.4f, 0.4f},
      {&MobileInput::SetBrake, &MobileInput::brake, 2.f, 1.f},   {&MobileInput::SetEbrake, &MobileInput::ebrake, -1.f, 0.f},
  };
  for (const Case& c : cases) {
    (m.*c.set)(c.given);
    EXPECT_EQ(m.*c.field, c.stored) << c.given;
    // Something that is no number leaves the control where it was.
    (m.*c.set)(nan);
    EXPECT_EQ(m.*c.field, c.stored);
  }
}

TEST(MobileInput, TheNitrousLockFollowsTheStoredUnlock) {
  for (int stored : {0, 1}) {
    gx::test::SceneTestContext ctx;
    // Stored before the first frame, because the lock is shown or hidden from it by the end of
    // that frame.
    ctx.rt().prefs().setInt("Is", stored);
    gx::Object& controls = ctx.world().create("CarControls");
    auto& m = controls.add<MobileInput>();
    gx::Object& lock = ctx.world().create("jiasuLock", &controls);
    m.img = lock;
    ctx.frames(1);
    EXPECT_EQ(lock.activeSelf(), stored == 0);
    m.LockJsback();
    EXPECT_FALSE(lock.activeSelf()) << "a watched video unlocks it";
  }
}

TEST(MobileInput, TheScreenIsLockedTheWayTheControlsAskAndTurnsOnlyWhereAllowed) {
  // Row 3 is the uneven one: LandscapeLeft lets the screen turn to both landscape sides, while row
  // 4 allows its own alone.
  struct Case {
    int screenRot;
    const char* orientation;
    bool portrait, upsideDown, left, right;
  } cases[] = {
      {1, "Portrait", true, false, false, false},      {2, "PortraitUpsideDown", false, true, false, false},
      {3, "LandscapeLeft", false, false, true, true},  {4, "LandscapeRight", false, false, false, true},
      {5, "AutoRotation", true, true, true, true},
  };
  for (const Case& c : cases) {
    gx::test::SceneTestContext ctx;
    auto& m = ctx.world().create("CarControls").add<MobileInput>();
    m.screenRot = c.screenRot;
    ctx.frames(1);
    const gx::Device& d = ctx.rt().device();
    EXPECT_EQ(d.orientation, c.orientation);
    EXPECT_EQ(d.autorotate.portrait, c.portrait) << c.screenRot;
    EXPECT_EQ(d.autorotate.portraitUpsideDown, c.upsideDown) << c.screenRot;
    EXPECT_EQ(d.autorotate.landscapeLeft, c.left) << c.screenRot;
    EXPECT_EQ(d.autorotate.landscapeRight, c.right) << c.screenRot;
  }
  // An orientation the platform has no number for changes nothing.
  gx::test::SceneTestContext ctx;
  ctx.rt().device().orientation = "Portrait";
  ctx.world().create("CarControls").add<MobileInput>().screenRot = 9;
  ctx.frames(1);
  EXPECT_EQ(ctx.rt().device().orientation, "Portrait");
}

TEST(SteeringRamp, TurnsInGentlyAtSpeedAndStraightensQuickly) {
  struct Case {
    float speed;
    float afterTenthOfASecond;  // of full lock, holding full lock from straight
  } cases[] = {{0.f, 0.5f}, {35.f, 0.16f}, {60.f, 0.16f}};
  for (const Case& c : cases) {
    SteeringRamp ramp;
    float v = 0.f;
    // Five steps of 0.02 s make the tenth of a second. Reaching 0.5 means 5 per second when
    // standing, and 0.16 means 1.6 per second; the equal rows at 35 and 60 show the slowing has
    // levelled off.
    for (int i = 0; i < 5; ++i) v = ramp.step(1.f, c.speed, 0.02f);
    EXPECT_NEAR(v, c.afterTenthOfASecond, 1e-4f) << c.speed;
  }
  SteeringRamp ramp;
  for (int i = 0; i < 50; ++i) ramp.step(1.f, 0.f, 0.02f);
  ASSERT_EQ(ramp.value(), 1.f);
  // Letting go at speed straightens at the quick rate, and a swap of sides passes the
  // middle before turning in the other way.
  float v = 1.f;
  // From 1 to 0.3 in 0.1 s is 7 per second, or 0.14 a step. The three steps towards -1 then give
  // 0.16, 0.02 and 0: the one that would cross stops at the middle.
  for (int i = 0; i < 5; ++i) v = ramp.step(0.f, 40.f, 0.02f);
  EXPECT_NEAR(v, 0.3f, 1e-4f);
  for (int i = 0; i < 3; ++i) v = ramp.step(-1.f, 40.f, 0.02f);
  EXPECT_NEAR(v, 0.f, 1e-4f);
  v = ramp.step(-1.f, 40.f, 0.02f);
  EXPECT_LT(v, 0.f);
  // No number from the thumb is no steering.
  EXPECT_GT(ramp.step(std::numeric_limits<float>::quiet_NaN(), 0.f, 0.02f), v);
}

TEST(SteeringRamp, ItsResponseQuickensTheTurnInButNotTheStraightening) {
  SteeringRamp quick, usual;
  quick.response = 2.f;
  float q = 0.f, u = 0.f;
  // Three steps keep both ramps short of full lock, where the cap would spoil the exact factor of
  // two.
  for (int i = 0; i < 3; ++i) q = quick.step(1.f, 20.f, 0.02f), u = usual.step(1.f, 20.f, 0.02f);
  EXPECT_GT(u, 0.1f);
  EXPECT_NEAR(q, 2.f * u, 1e-5f);
  const float qBack = q - quick.step(0.f, 20.f, 0.02f), uBack = u - usual.step(0.f, 20.f, 0.02f);
  EXPECT_NEAR(qBack, uBack, 1e-5f);
}

TEST(SteerPad, WhereTheThumbRestsIsHowFarTheWheelTurns) {
  // Offsets of 0.1 still mean straight, and 0.7 is already full lock. A straight line from 0.12 to
  // 0.7 would fit the rows between: (0.41 - 0.12) / 0.58 = 0.5.
  struct Case {
    float offset, steer;
  } cases[] = {{0.f, 0.f},  {0.1f, 0.f},  {-0.1f, 0.f}, {0.7f, 1.f},
               {1.f, 1.f},  {-0.9f, -1.f}, {0.41f, 0.5f}, {-0.41f, -0.5f}};
  for (const Case& c : cases) EXPECT_NEAR(SteerPad::steerAt(c.offset), c.steer, 1e-4f) << c.offset;
}

TEST(DrivingKeys, KeysDriveWithoutOverridingTheTouchControlsNobodyTouches) {
  gx::test::SceneTestContext ctx;
  gx::Object& controls = ctx.world().create("CarControls");
  auto& m = controls.add<MobileInput>();
  controls.add<DrivingKeys>().setter = m;
  ctx.frames(1);
  m.SetAccel(1.f);  // a thumb on the touch pedal
  ctx.frames(2);
  EXPECT_EQ(m.accel, 1.f) << "idle keys leave the pedal alone";
  ctx.rt().input().setAxis("Vertical", -1.f);
  ctx.rt().input().setAxis("Horizontal", 0.5f);
  ctx.rt().input().keyDown(gx::Key::LeftShift);
  ctx.frames(1);
  EXPECT_EQ(m.brake, 1.f);
  EXPECT_EQ(m.accel, 1.f) << "the thumb still holds the touch pedal";
  EXPECT_EQ(m.steer, 0.5f);
  EXPECT_TRUE(m.boost);
  ctx.rt().input().setAxis("Vertical", 0.f);
  // A pressed trigger does write the pedal, so 0.8 replaces the thumb's 1.
  ctx.rt().input().setAxis("Throttle", 0.8f);  // the gamepad's trigger
  ctx.frames(1);
  EXPECT_NEAR(m.accel, 0.8f, 1e-6f);
  EXPECT_EQ(m.brake, 0.f);
  // Hiding the controls with keys held lets them go.
  controls.setActive(false);
  // No frame runs in between, so the release happens within setActive itself, with the axes and
  // shift still held.
  EXPECT_EQ(m.accel, 0.f);
  EXPECT_EQ(m.steer, 0.f);
  EXPECT_FALSE(m.boost);
}

}  // namespace
