#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "game/hud/DrivingScheme.h"
#include "game/hud/SteerWheel.h"
#include "game/startup/DrivingPrefs.h"
#include "game/vehicles/MobileInput.h"
#include "tests/support/OnFootFixture.h"
#include "tests/support/ScreenCentre.h"

namespace {

using gx::test::OnFootFixture;

// The driving controls as they come up for a player who picked `scheme` at `sensitivity`.
struct Controls {
  OnFootFixture f;
  Controls(SteerScheme scheme, float sensitivity, glm::vec3 phone = {0.f, 0.f, -1.f}) {
    DrivingPrefs::setScheme(f.rt().prefs(), scheme);
    DrivingPrefs::setSensitivity(f.rt().prefs(), scheme, sensitivity);
    f.rt().input().setAcceleration(phone);
    f.ui().Tutorial->setActive(false);
    f.ui().FPSControls->setActive(false);
    f.ui().CarControls->setActive(true);
    f.ctx.frames(2);
  }
  MobileInput& input() { return *f.ui().CarControls->get<MobileInput>(); }
  // The thumb down on the knob and dragged `travel` of its way (1 to the right end).
  void drag(float travel) {
    const auto& wheel = *f.world().find("SteerWheel")->get<SteerWheel>();
    const auto* rect = wheel.object().get<gx::RectTransform>();
    const glm::vec2 from = gx::test::screenCentre(*rect);
    const float reach = rect->localToScreen({wheel.reach(), 0.f}).x - rect->localToScreen({0.f, 0.f}).x;
    f.rt().input().touchDown(7, from);
    f.ctx.frames(1);
    f.rt().input().touchMove(7, from + glm::vec2(travel * reach, 0.f));
    f.ctx.frames(1);
  }
};

TEST(SteeringSchemes, TheSensitivityChangesHowMuchTheSameDragOrTiltSteers) {
  struct Case {
    SteerScheme scheme;
    float sensitivity;
    float steer;  // after half a drag of the slider, or 0.1 g of tilt
  } cases[] = {
      {SteerScheme::Wheel, 1.f, 0.5f},    {SteerScheme::Wheel, 2.f, 0.7071f},  {SteerScheme::Wheel, 0.5f, 0.25f},
      {SteerScheme::Tilt, 1.f, 0.21875f}, {SteerScheme::Tilt, 2.f, 0.4375f},  {SteerScheme::Tilt, 0.5f, 0.109375f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(DrivingPrefs::name(c.scheme)) + " at " + std::to_string(c.sensitivity));
    Controls car(c.scheme, c.sensitivity);
    if (c.scheme == SteerScheme::Wheel) {
      car.drag(0.5f);
    } else {
      car.f.rt().input().setAcceleration({0.1f, 0.f, -1.f});
      car.f.ctx.frames(1);
    }
    EXPECT_NEAR(car.input().steer, c.steer, 2e-3f);
    EXPECT_FLOAT_EQ(car.input().steerResponse, 1.f) << "only the buttons set the wheels' pace";
  }
  // The slider's whole way is full lock however it is set.
  for (float sensitivity : {0.5f, 1.f, 2.f}) {
    Controls car(SteerScheme::Wheel, sensitivity);
    car.drag(-1.f);
    EXPECT_FLOAT_EQ(car.input().steer, -1.f) << sensitivity;
  }
  // The buttons' sensitivity is how quickly the wheels turn in after them.
  Controls buttons(SteerScheme::Buttons, 1.5f);
  EXPECT_FLOAT_EQ(buttons.input().steerResponse, 1.5f);
}

TEST(SteeringSchemes, ThePhonesPoseWhenTheDrivingStartsIsStraightAhead) {
  Controls car(SteerScheme::Tilt, 1.f, glm::normalize(glm::vec3(0.3f, 0.f, -1.f)));
  EXPECT_EQ(car.input().steer, 0.f) << "held tilted from the start: straight on";
  car.f.rt().input().setAcceleration(glm::normalize(glm::vec3(0.3f, 0.f, -1.f)) + glm::vec3(-0.2f, 0.f, 0.f));
  car.f.ctx.frames(1);
  EXPECT_LT(car.input().steer, -0.4f) << "back towards level from there steers left";
  // Hidden with the phone still tilted, the controls let the steering go.
  car.f.ui().CarControls->setActive(false);
  EXPECT_EQ(car.input().steer, 0.f);
}

}  // namespace
