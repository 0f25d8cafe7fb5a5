/*
 * Drives a city car under three steering schemes and follows a thumb, a tilt or a key through to
 * steer input, wheels and yaw. getIn takes the car and getOut brakes and leaves it; in between, a
 * test feeds input, lets game time run and reads the result back as JSON from car(). The car and
 * the two starting poses are remembered on the first getIn and restored by later ones, so a test
 * with several rides needs the two calls in pairs.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/RectTransform.h"
#include "game/director/GameManager.h"
#include "game/hud/SteerWheel.h"
#include "game/player/PlayerController.h"
#include "game/startup/DrivingPrefs.h"
#include "game/vehicles/MobileInputGet.h"
#include "tests/support/CityFixture.h"
#include "tests/support/ScreenCentre.h"

namespace {

using nlohmann::json;

constexpr int kThumb = 400;

// The real city, a car taken by the on-screen button, steered each way a player may pick.
class CitySteering : public gx::test::CityFixture {
 public:
  // Looks the element up afresh on each call, so a knob that has moved is reported where it is
  // now.
  glm::vec2 centreOf(const char* name) {
    return gx::test::screenCentre(*rt().world().find(name)->get<gx::RectTransform>());
  }
  // Every ride starts with the player where he first stood and the car parked where it first
  // stood, so no case drives on from where the last one left the car: where that is depends
  // on rounding (on ARM the third ride began nose to a wall).
  void getIn() {
    PlayerController& player = *GameManager::Instance->player;
    if (!parked_) {
      standAt_ = player.transform().position();
    } else {
      parked_->transform().setPositionAndRotation(parkedAt_, parkedTurn_);
      // A new pose alone would not stop the car, so both velocities are zeroed as well.
      if (auto* body = parked_->get<gx::RigidBody>()) {
        body->setVelocity(glm::vec3(0.f));
        body->setAngularVelocity(glm::vec3(0.f));
      }
      player.transform().setPosition(standAt_);
      run(0.5);
    }
    ASSERT_TRUE(cmd("tp car nearest").ok);
    run(0.3);
    ASSERT_TRUE(cmd("ui tap driveButton").ok);
    run(0.3);
    ASSERT_TRUE(car()["inCar"]);
    gx::Object& driven = GameManager::Instance->carToDrive->object();
    if (parked_) {
      ASSERT_EQ(&driven, parked_) << "the same car each time";
    } else {
      // Recorded after getting in but before a pedal is pressed, so the pose is the parked one.
      parked_ = &driven;
      parkedAt_ = driven.transform().position();
      parkedTurn_ = driven.transform().rotation();
    }
  }
  // Both pedal commands are back at 0 by the exit, so neither is left over for the next ride.
  void getOut() {
    ASSERT_TRUE(cmd("drive accel 0").ok);
    ASSERT_TRUE(cmd("drive brake 1").ok);
    run(2.0);
    ASSERT_TRUE(cmd("drive brake 0").ok);
    ASSERT_TRUE(cmd("ui tap driveButton").ok);
    run(0.3);
    ASSERT_FALSE(car()["inCar"]);
  }

  // Null until the first ride, which is how getIn tells it from later ones.
  gx::Object* parked_ = nullptr;
  glm::vec3 parkedAt_{0.f}, standAt_{0.f};
  glm::quat parkedTurn_{1.f, 0.f, 0.f, 0.f};
};

TEST_F(CitySteering, EachSchemeSteersByItsOwnControlAndTheKeysSteerInEvery) {
  struct Case {
    SteerScheme scheme;
    const char* shownControl;  // the only steering on the screen
    // Plain function pointers, so the lambdas capture nothing and get the test as an argument. The
    // tilt row leans gravity by atan(0.25), about 14 degrees.
    void (*right)(CitySteering&);
    void (*letGo)(CitySteering&);
  } cases[] = {
      {SteerScheme::Buttons, "SteerPad",
       [](CitySteering& t) { t.rt().input().touchDown(kThumb, t.centreOf("SteerRight")); },
       [](CitySteering& t) { t.rt().input().touchUp(kThumb); }},
      {SteerScheme::Wheel, "SteerWheel",
       [](CitySteering& t) {
         const glm::vec2 at = t.centreOf("SteerKnob");
         t.rt().input().touchDown(kThumb, at);
         t.run(0.05);
         // Two thirds of the knob's way to the right, in screen pixels.
         const auto& wheel = *t.rt().world().find("SteerWheel")->get<SteerWheel>();
         const auto* rect = wheel.object().get<gx::RectTransform>();
         // Subtracting two mapped points cancels the wheel's position and leaves its scale: if 0
         // maps to x 750 and the reach to x 900, the full way is 150 pixels and the drag about
         // 100.
         const float pixels = rect->localToScreen({wheel.reach(), 0.f}).x - rect->localToScreen({0.f, 0.f}).x;
         t.rt().input().touchMove(kThumb, at + glm::vec2(pixels * 0.67f, 0.f));
       },
       [](CitySteering& t) { t.rt().input().touchUp(kThumb); }},
      {SteerScheme::Tilt, "TiltHint",
       [](CitySteering& t) { t.rt().input().setAcceleration(glm::normalize(glm::vec3(0.25f, 0.f, -1.f))); },
       [](CitySteering& t) { t.rt().input().setAcceleration({0.f, 0.f, -1.f}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(DrivingPrefs::name(c.scheme));
    DrivingPrefs::setScheme(rt().prefs(), c.scheme);
    getIn();
    EXPECT_EQ(car()["scheme"], DrivingPrefs::name(c.scheme));
    for (const char* control : {"SteerPad", "SteerWheel", "TiltHint"})
      EXPECT_EQ(shown(control), std::string(control) == c.shownControl) << control;

    ASSERT_TRUE(cmd("drive accel 1").ok);
    run(1.5);
    const float before = car()["yaw"];
    c.right(*this);
    run(1.0);
    json now = car();
    EXPECT_GT(now["steerInput"].get<float>(), 0.4f);
    EXPECT_GT(now["steering"].get<float>(), 0.4f) << "the wheels follow";
    // Yaw goes through deltaAngle because plain subtraction would turn a small turn across the
    // wrap, such as 358 to 4 degrees, into -354.
    EXPECT_GT(gx::math::deltaAngle(before, now["yaw"]), 5.f) << "the car turns right";
    c.letGo(*this);
    run(0.6);
    EXPECT_EQ(car()["steerInput"], 0.f) << "letting go straightens";

    // The keys steer whatever the touch scheme.
    const float straight = car()["yaw"];
    ASSERT_TRUE(cmd("axis Horizontal -1").ok);
    run(1.0);
    now = car();
    EXPECT_EQ(now["steerInput"], -1.f);
    EXPECT_LT(gx::math::deltaAngle(straight, now["yaw"]), -5.f) << "the car turns left";
    ASSERT_TRUE(cmd("axis Horizontal 0").ok);
    run(0.2);
    EXPECT_EQ(car()["steerInput"], 0.f);
    getOut();
  }
}

TEST_F(CitySteering, TheSliderSpringsBackToTheMiddleOverAMomentNotAtOnce) {
  DrivingPrefs::setScheme(rt().prefs(), SteerScheme::Wheel);
  getIn();
  const glm::vec2 at = centreOf("SteerKnob");
  rt().input().touchDown(kThumb, at);
  run(0.05);
  // Farther than the knob can go, so the steer value is cut to -1.
  rt().input().touchMove(kThumb, at - glm::vec2(400.f, 0.f));
  run(0.2);
  EXPECT_EQ(car()["steerInput"], -1.f) << "dragged past its end: full lock left";
  EXPECT_LT(centreOf("SteerKnob").x, at.x - 100.f) << "the knob went with the thumb";
  rt().input().touchUp(kThumb);
  run(0.1);
  // Sampled 0.1 s into the return: a steady glide lasting 0.2 s would read -0.5 here, while a jump
  // would read 0 and fail.
  const float half = car()["steerInput"];
  EXPECT_LT(half, -0.2f);
  EXPECT_GT(half, -0.8f);
  run(0.3);
  EXPECT_EQ(car()["steerInput"], 0.f);
  EXPECT_NEAR(centreOf("SteerKnob").x, at.x, 1.f);
}

}  // namespace
