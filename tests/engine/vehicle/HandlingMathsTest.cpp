#include <gtest/gtest.h>
#include <vector>

#include "engine/core/Math.h"
#include "engine/vehicle/Balance.h"
#include "engine/vehicle/FlipControl.h"
#include "engine/vehicle/GroundFrame.h"

namespace {

void expectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(GroundFrame, UpFromTheGroundAndHeadingFlattenedOntoIt) {
  const glm::vec3 slope = glm::normalize(glm::vec3(0.f, 1.f, -1.f));  // rising ahead, 45°
  const struct {
    const char* name;
    glm::quat car;
    std::vector<glm::vec3> normals;
    glm::vec3 up, forward;
  } cases[] = {
      {"no wheel down: the car's own up", gx::math::euler(0.f, 0.f, 30.f), {}, gx::math::up(gx::math::euler(0.f, 0.f, 30.f)),
       {0.f, 0.f, 1.f}},
      {"level ground under a pitched car", gx::math::euler(-20.f, 90.f, 0.f), {{0, 1, 0}, {0, 1, 0}}, {0, 1, 0}, {1, 0, 0}},
      {"average of a slope and flat", {1, 0, 0, 0}, {slope, {0, 1, 0}}, glm::normalize(slope + glm::vec3(0, 1, 0)),
       glm::normalize(glm::vec3(0.f, 0.4142136f, 1.f))},
      {"opposite normals cancel: the car's up", {1, 0, 0, 0}, {{1, 0, 0}, {-1, 0, 0}}, {0, 1, 0}, {0, 0, 1}},
      {"nose straight up", gx::math::euler(-90.f, 0.f, 0.f), {{0, 1, 0}}, {0, 1, 0}, {0, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const gx::GroundFrame f = gx::GroundFrame::compute({1.f, 2.f, 3.f}, c.car, c.normals);
    expectNear(f.up, c.up);
    expectNear(f.forward, c.forward);
    EXPECT_NEAR(glm::dot(f.up, f.forward), 0.f, 1e-5f);
    expectNear(gx::math::forward(f.rotation()), f.forward);
    expectNear(f.position, {1.f, 2.f, 3.f});
  }
}

TEST(FlipControl, AirControlTurnsAndCorrectionRights) {
  gx::FlipControl flip(4.f);
  const glm::vec3 sky(0.f, 1.f, 0.f);
  const glm::quat level(1.f, 0.f, 0.f, 0.f);
  // Positive yaw turns right about up; positive pitch tips the nose down about right.
  expectNear(flip.airAcceleration(level, {}, sky, 1.f, 0.f), {0.f, flip.yawAcceleration, 0.f});
  expectNear(flip.airAcceleration(level, {}, sky, 0.f, 1.f), {flip.pitchAcceleration, 0.f, 0.f});

  // Rolled 90° to the left, the correction rolls it back right (a negative turn about z).
  const glm::quat onSide = gx::math::euler(0.f, 0.f, 90.f);
  EXPECT_LT(flip.airAcceleration(onSide, {}, sky, 0.f, 0.f).z, -1.f);
  flip.setRotationCorrection(0.f);
  expectNear(flip.airAcceleration(onSide, {}, sky, 0.f, 0.f), {0.f, 0.f, 0.f});
  flip.resetRotationCorrection();
  EXPECT_EQ(flip.rotationCorrection(), 4.f);
}

TEST(Balance, LeansIntoTurnsAndPushesBackUp) {
  gx::Balance balance;
  EXPECT_GT(balance.targetLean(10.f, 0.5f, 9.81f), 20.f);  // a right turn leans right
  EXPECT_LT(balance.targetLean(10.f, -0.5f, 9.81f), -20.f);
  EXPECT_EQ(balance.targetLean(60.f, 3.f, 9.81f), balance.maxLean);
  EXPECT_EQ(balance.targetLean(10.f, 0.5f, 0.f), 0.f);

  const glm::vec3 up(0.f, 1.f, 0.f);
  // Fallen 20° to the left (a positive turn about forward) and wanting to stand upright.
  const glm::quat fallenLeft = gx::math::euler(0.f, 0.f, 20.f);
  EXPECT_LT(balance.rollAcceleration(fallenLeft, {}, up, 0.f).z, 0.f);
  // Upright but asked to lean right: it rolls right too.
  EXPECT_LT(balance.rollAcceleration({1, 0, 0, 0}, {}, up, 15.f).z, 0.f);
  // Already rolling back fast enough, the damper brakes the roll.
  EXPECT_GT(balance.rollAcceleration({1, 0, 0, 0}, {0.f, 0.f, -3.f}, up, 0.f).z, 0.f);
}

}  // namespace
