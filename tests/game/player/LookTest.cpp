#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "game/player/TouchControls.h"
#include "game/weapons/Shooter.h"
#include "tests/support/OnFootFixture.h"
#include "tests/support/ScreenCentre.h"

namespace {

using gx::test::OnFootFixture;

// A phone 1080 pixels wide: the look area starts right of x = 360.
struct LookFixture : OnFootFixture {
  LookFixture() {
    rt().device().screen = {1080, 600};
    look().yaw = look().fYaw = 0.f;
    ctx.frames(1);
  }
};

TEST(Look, OnlyMovingFingersRightOfTheFirstThirdTurnTheView) {
  struct Case {
    glm::vec2 from, by;
    bool turns;
  };
  const Case cases[] = {
      {{350.f, 300.f}, {10.f, 0.f}, false},  // ends at x = 360
      {{351.f, 300.f}, {10.f, 0.f}, true},   // ends at x = 361
      {{700.f, 300.f}, {0.f, 0.f}, false},   // a finger resting in the look area
  };
  for (const Case& c : cases) {
    LookFixture f;
    f.ctx.swipe(1, c.from, c.by);
    EXPECT_EQ(f.look().yaw != 0.f, c.turns) << c.from.x;
  }
}

TEST(Look, SwipingUpLooksUpAndRightTurnsRight) {
  LookFixture f;
  f.ctx.swipe(1, {700.f, 200.f}, {6.f, 6.f});
  EXPECT_GT(f.look().yaw, 0.f);
  EXPECT_LT(f.look().pitch, 0.f);
}

TEST(Look, PitchIsClampedBeforeTheRecoilIsTakenOff) {
  LookFixture f;
  f.ctx.swipe(1, {700.f, 50.f}, {0.f, 100.f}, 5);
  EXPECT_FLOAT_EQ(f.look().pitch, -70.f);
  // The shooter clears the recoil every frame; here the value is set from outside.
  Shooter::of(GameManager::Instance->player.get())->setEnabled(false);
  f.look().SetRecoil(2.f);
  f.ctx.frames(1);
  EXPECT_FLOAT_EQ(f.look().pitch, -72.f);
  f.look().SetRecoil(0.f);
  f.ctx.frames(1);
  EXPECT_FLOAT_EQ(f.look().pitch, -70.f);
}

TEST(Look, ASlowFrameSnapsTheCameraToItsTarget) {
  LookFixture f;
  f.look().pitch = 30.f;
  f.rt().frame(0.05f);
  EXPECT_FLOAT_EQ(f.look().fPitch, 30.f);
  const glm::quat want = gx::math::euler(30.f, 0.f, 0.f);
  EXPECT_NEAR(std::abs(glm::dot(f.look().transform().localRotation(), want)), 1.f, 1e-5f);
}

// Every command that points the view goes through these, so their maths is checked once:
// the eyes end up looking at the point (or as near as the pitch limit lets them), and the
// easing does not drag the view back over the next frames.
TEST(Look, TurningTowardAPointAimsTheEyesAndStays) {
  struct Case {
    glm::vec3 offset;  // from the eyes
    float yaw, pitch;
  };
  const Case cases[] = {
      {{0.f, 0.f, 5.f}, 0.f, 0.f},
      {{5.f, 0.f, 0.f}, 90.f, 0.f},
      {{-3.f, 3.f, -3.f}, -135.f, -35.264f},  // up and behind on the left
      {{0.1f, -50.f, 0.f}, 90.f, 70.f},       // straight down: clamped as dragging clamps
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yaw);
    LookFixture f;
    const glm::vec3 eyes = f.look().transform().position();
    ASSERT_TRUE(f.look().TurnToward(eyes + c.offset));
    f.ctx.frames(10);
    EXPECT_NEAR(f.look().yaw, c.yaw, 1e-3f);
    EXPECT_NEAR(f.look().pitch, c.pitch, 1e-3f);
    const glm::vec3 forward = f.look().transform().rotation() * glm::vec3(0.f, 0.f, 1.f);
    if (c.pitch < 70.f) {
      EXPECT_NEAR(glm::dot(forward, glm::normalize(c.offset)), 1.f, 1e-4f);
    }
  }
  LookFixture f;
  EXPECT_FALSE(f.look().TurnToward(f.look().transform().position())) << "no way to face the eyes themselves";
}

TEST(Look, ResetSensitivityRestoresTheStartValue) {
  LookFixture f;
  const float start = f.look().iniSensitivity;
  f.look().sensitivity = 2.f;
  f.look().ResetSensitivity();
  EXPECT_EQ(f.look().sensitivity, start);
}

TEST(TouchControls, HeldFromFingerDownUntilThatFingerLiftsEvenOffTheButton) {
  OnFootFixture f;
  f.ui().Tutorial->setActive(false);
  f.ctx.frames(1);
  gx::Object* fire = f.world().find("Firetouch");
  ASSERT_NE(fire, nullptr);
  auto* held = fire->get<TouchControls>();
  const auto* r = fire->get<gx::RectTransform>();
  f.rt().input().touchDown(7, gx::test::screenCentre(*r));
  f.ctx.frames(1);
  EXPECT_TRUE(held->active());
  f.rt().input().touchMove(7, {10.f, 10.f});
  f.ctx.frames(1);
  EXPECT_TRUE(held->active());
  f.rt().input().touchUp(7);
  f.ctx.frames(1);
  EXPECT_FALSE(held->active());
}

}  // namespace
