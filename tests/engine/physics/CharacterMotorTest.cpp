/*
 * Drives a character motor over floors, obstacles and props and checks its grounding, climbing,
 * walking, jumping and pushing. The class below supplies the player and measures height at the
 * feet, so expectations can be compared directly with the ground at y = 0. A walk order stays in
 * force until it is replaced, which is why tests give it once and then just advance time.
 */
#include <cmath>

#include "engine/core/Math.h"
#include "engine/physics/CharacterMotor.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace gx::test {
namespace {

class CharacterMotorTest : public PhysicsFixture {
 protected:
  // Capsule 2 m tall centred on the object: standing on y=0 puts the object at y=1.
  CharacterMotor& player(glm::vec3 feet) {
    Object& p = rt_.world().create("Player");
    p.setTag("Player");
    // Half the capsule's height plus 2 cm, so the player starts just clear of the ground instead
    // of touching it.
    p.transform().setPosition(feet + glm::vec3(0.f, 1.02f, 0.f));
    return p.add<CharacterMotor>();
  }
  float feet(const CharacterMotor& m) { return m.transform().position().y - 1.f; }
};

TEST_F(CharacterMotorTest, FallFromAKnownHeightTakesTheFreeFallTime) {
  floor();
  CharacterMotor& m = player({0.f, 5.f, 0.f});
  // airTime() returns to 0 on landing, so the longest value has to be collected while falling. The
  // expected fall is √(2 × 5 / 9.81) ≈ 1.01 s, and the loop allows 2 s.
  float longestAir = 0.f;
  int groundedStep = -1;
  for (int i = 0; i < 100 && groundedStep < 0; ++i) {
    steps(1);
    longestAir = std::max(longestAir, m.airTime());
    if (m.isGrounded()) groundedStep = i;
  }
  ASSERT_GE(groundedStep, 0);
  EXPECT_NEAR(longestAir, std::sqrt(2.f * 5.f / 9.81f), 0.05f);
  EXPECT_EQ(m.airTime(), 0.f);
  EXPECT_NEAR(feet(m), 0.f, 0.03f);
  steps(20);
  EXPECT_TRUE(m.isGrounded()) << "standing stays grounded";
  EXPECT_NEAR(feet(m), 0.f, 0.03f);

  // Put back up mid-fall, it starts falling afresh rather than at the speed it had.
  m.transform().setPosition({0.f, 21.f, 0.f});
  // 25 steps build up about -4.9 m/s. After the second placement one step must show only about
  // -0.2 m/s, unlike a rigid body, which keeps its speed through a teleport.
  steps(25);
  m.transform().setPosition({0.f, 21.f, 0.f});
  steps(1);
  EXPECT_NEAR(m.velocity().y, -9.81f * kStep, 0.05f);
}

TEST_F(CharacterMotorTest, ClimbsLowStepsAndGentleSlopesButNotWallsOrSteepOnes) {
  struct Case {
    const char* what;
    float stepHeight;   // a block of this height across the path, or
    float slopeDegrees; // a ramp of this angle
    bool getsAcross;
  };
  const Case cases[] = {
      {"kerb", 0.2f, 0.f, true},
      {"stair", 0.33f, 0.f, true},
      {"wall", 0.6f, 0.f, false},
      {"ramp", 0.f, 30.f, true},
      {"cliff", 0.f, 60.f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Object& ground = floor();
    Object* obstacle = nullptr;
    // A positive step height selects the block, which stands on the floor from z = 2 to 4.
    // Otherwise a plank centred at floor level is tilted so that its far end rises and its near
    // end sinks below the floor.
    if (c.stepHeight > 0.f) {
      obstacle = &box("Block", {0.f, c.stepHeight / 2.f, 3.f}, {10.f, c.stepHeight, 2.f});
    } else {
      obstacle = &box("Ramp", {0.f, 0.f, 5.f}, {10.f, 0.2f, 8.f});
      obstacle->transform().setRotation(glm::angleAxis(glm::radians(-c.slopeDegrees), glm::vec3(1.f, 0.f, 0.f)));
    }
    CharacterMotor& m = player({0.f, 0.f, 0.f});
    m.walk({0.f, 1.f});
    // The peak is kept because a player who crosses the block steps down again behind it and ends
    // at floor height.
    float highest = 0.f;
    for (int i = 0; i < 100; ++i) {
      steps(1);
      highest = std::max(highest, feet(m));
    }
    if (c.getsAcross) {
      EXPECT_GT(highest, c.stepHeight > 0.f ? c.stepHeight - 0.03f : 1.f);
    } else {
      EXPECT_LT(highest, 0.05f);
    }
    // Every case builds its own floor, obstacle and player, so all three are removed before the
    // next one starts.
    for (Object* o : {&ground, obstacle, &m.object()}) rt_.world().destroy(*o);
    steps(1);
  }
}

TEST_F(CharacterMotorTest, WalkSpeedAndInverseDirectionShapeTheWalk) {
  floor();
  CharacterMotor& m = player({0.f, 0.f, 0.f});
  m.transform().setRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(0.f, 1.f, 0.f)));  // facing +x
  steps(5);
  m.setWalkSpeed(2.f);
  m.walk({0.f, 1.f});
  seconds(1.f);
  // walk() is relative to the facing, so forward is +x here: 2 m/s for one second.
  EXPECT_NEAR(m.transform().position().x, 2.f, 0.05f);
  EXPECT_NEAR(m.transform().position().z, 0.f, 0.01f);
  EXPECT_NEAR(m.interpolatedPosition(1.f).x - m.interpolatedPosition(0.f).x, 2.f * kStep, 1e-3f);
  EXPECT_NEAR(m.interpolatedPosition(1.f).x, m.transform().position().x, 1e-5f);
  m.setInverseDirection(true);
  seconds(1.f);
  // The earlier walk order still stands, so reversing it alone brings the player back to the
  // start.
  EXPECT_NEAR(m.transform().position().x, 0.f, 0.05f);
  m.walkWorld({0.f, 0.f, -3.f});  // still reversed, and longer than one is still walking speed
  seconds(0.5f);
  // Reversed, -z becomes +z, and the length 3 is cut to 1: 2 m/s × 0.5 s = 1 m. Uncut it would be
  // 3 m.
  EXPECT_NEAR(m.transform().position().z, 1.f, 0.05f);
}

TEST_F(CharacterMotorTest, JumpsHigherUnderLowGravity) {
  floor();
  auto peak = [&](float g) {
    physics_.setGravity({0.f, g, 0.f});
    CharacterMotor& m = player({0.f, 0.f, 0.f});
    steps(30);
    EXPECT_TRUE(m.isGrounded());
    m.jump();
    float top = 0.f;
    // Six seconds cover the slowest jump: at 2 m/s² the flight lasts about 4.4 s.
    for (int i = 0; i < 300; ++i) {
      steps(1);
      top = std::max(top, feet(m));
    }
    EXPECT_TRUE(m.isGrounded());
    rt_.world().destroy(m.object());
    steps(1);
    return top;
  };
  EXPECT_NEAR(peak(-9.81f), 1.f, 0.1f);
  // The take-off speed does not depend on gravity. A 1 m jump at 9.81 needs about 4.43 m/s, and
  // 4.43² / (2 × 2) ≈ 4.9 m.
  EXPECT_NEAR(peak(-2.f), 4.9f, 0.2f);
}

TEST_F(CharacterMotorTest, ShovesLightPropsButNotHeavyOnes) {
  floor();
  RigidBody& crateBody = crate("Crate", {0.f, 0.5f, 2.f}, 5.f);
  RigidBody& car = crate("Car", {3.f, 0.5f, 2.f}, 1000.f);
  CharacterMotor& m = player({0.f, 0.f, 0.f});
  m.walk({0.f, 1.f});
  seconds(1.5f);
  EXPECT_GT(crateBody.transform().position().z, 3.5f);
  // Moves the player in front of the car, still under the same walk order.
  m.transform().setPosition({3.f, 1.02f, 0.f});
  seconds(1.5f);
  EXPECT_LT(car.transform().position().z, 2.1f);
  EXPECT_LT(m.transform().position().z, 1.1f);
}

}  // namespace
}  // namespace gx::test
