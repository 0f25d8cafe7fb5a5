#include "engine/core/Math.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/Random.h"

namespace gx::math {
namespace {

constexpr float kEps = 1e-5f;

void expectNear(glm::vec3 actual, glm::vec3 expected, float eps = kEps) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

// Two quaternions are the same rotation when they move both reference axes alike.
void expectSameRotation(glm::quat actual, glm::quat expected, float eps = 1e-4f) {
  expectNear(actual * glm::vec3(0, 0, 1), expected * glm::vec3(0, 0, 1), eps);
  expectNear(actual * glm::vec3(1, 0, 0), expected * glm::vec3(1, 0, 0), eps);
}

TEST(MathEuler, FollowsTheWorldConventions) {
  struct Case {
    glm::vec3 degrees;
    glm::vec3 input;
    glm::vec3 expected;
  };
  const Case cases[] = {
      {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},    // positive yaw turns right
      {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},   // positive pitch looks down
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},    // roll about forward
      {{0, 0, 90}, {0, 0, 1}, {0, 0, 1}},
      // Order: roll, then pitch, then yaw. Pitch keeps right, then yaw swings it to -z;
      // the other order would tip it up to +y.
      {{90, 90, 0}, {1, 0, 0}, {0, 0, -1}},
      {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},
      {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "euler " << c.degrees.x << "," << c.degrees.y << "," << c.degrees.z);
    expectNear(euler(c.degrees) * c.input, c.expected);
  }
}

TEST(MathEuler, AxesOfARotation) {
  const glm::quat q = euler({0, 90, 0});
  expectNear(forward(q), {1, 0, 0});
  expectNear(right(q), {0, 0, -1});
  expectNear(up(q), {0, 1, 0});

  const glm::quat down = euler({90, 0, 0});
  expectNear(forward(down), {0, -1, 0});
  expectNear(up(down), {0, 0, 1});
}

TEST(MathEuler, AnglesComeBackInRangeAndRebuildTheRotation) {
  struct Case {
    glm::vec3 in;
    glm::vec3 expected;  // the angles themselves, where they are unique
  };
  const Case unique[] = {
      {{10, 20, 30}, {10, 20, 30}},
      {{-10, -20, -30}, {350, 340, 330}},
      {{0, 450, 0}, {0, 90, 0}},
      {{45, 180, 0}, {45, 180, 0}},
      {{0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : unique) {
    SCOPED_TRACE(testing::Message() << "angles " << c.in.x << "," << c.in.y << "," << c.in.z);
    expectNear(eulerAngles(euler(c.in)), c.expected, 1e-3f);
  }

  // Poles and their neighbours (gimbal lock), then arbitrary rotations.
  std::vector<glm::quat> rotations = {euler({90, 30, 40}),    euler({-90, 30, 40}),
                                      euler({89.99f, 10, 70}), euler({-89.999f, 200, 5}),
                                      euler({90, 0, 0}),       euler({270, 123, 321})};
  Random random(99);
  for (int i = 0; i < 500; ++i) {
    const glm::quat q(random.range(-1.f, 1.f), random.range(-1.f, 1.f), random.range(-1.f, 1.f),
                      random.range(-1.f, 1.f));
    if (glm::length(q) > 0.1f) rotations.push_back(glm::normalize(q));
  }
  for (const glm::quat& q : rotations) {
    const glm::vec3 angles = eulerAngles(q);
    SCOPED_TRACE(testing::Message() << "got " << angles.x << "," << angles.y << "," << angles.z);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_GE(angles[axis], 0.0f);
      EXPECT_LT(angles[axis], 360.0f);
    }
    expectSameRotation(euler(angles), q);
  }
}

TEST(MathMoveTowards, StepsWithoutOvershooting) {
  struct Case {
    float current, target, maxDelta, expected;
  };
  const Case cases[] = {
      {0, 10, 3, 3}, {10, 0, 3, 7}, {0, 10, 20, 10}, {5, 5, 1, 5}, {0, 10, -2, -2}, {0, 10, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(moveTowards(c.current, c.target, c.maxDelta), c.expected)
        << c.current << " -> " << c.target << " by " << c.maxDelta;
  }

  const glm::vec3 from(1, 2, 3);
  const glm::vec3 to(4, 6, 3);  // 5 away
  const glm::vec3 step = moveTowards(from, to, 2.0f);
  EXPECT_NEAR(glm::length(step - from), 2.0f, kEps);
  EXPECT_NEAR(glm::length(glm::cross(step - from, to - from)), 0.0f, kEps);  // on the line
  EXPECT_EQ(moveTowards(from, to, 5.0f), to);
  EXPECT_EQ(moveTowards(from, to, 100.0f), to);
  EXPECT_EQ(moveTowards(to, to, 1.0f), to);
}

TEST(MathLerp, FactorIsClamped) {
  struct Case {
    float t, expected;
  };
  const Case cases[] = {{-1, 2}, {0, 2}, {0.25f, 3}, {1, 6}, {7, 6}, {std::nanf(""), 2}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(lerp(2.0f, 6.0f, c.t), c.expected) << "t=" << c.t;
    expectNear(lerp(glm::vec3(2, 0, -2), glm::vec3(6, 4, -6), c.t),
               glm::vec3(c.expected, c.expected - 2, -c.expected));
  }
  EXPECT_FLOAT_EQ(clamp01(-0.5f), 0.0f);
  EXPECT_FLOAT_EQ(clamp01(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(clamp01(1.5f), 1.0f);

  struct InverseCase {
    float a, b, v, expected;
  };
  const InverseCase inverse[] = {
      {2, 6, 3, 0.25f}, {2, 6, 0, 0}, {2, 6, 9, 1}, {6, 2, 3, 0.75f}, {4, 4, 4, 0}, {4, 4, 9, 0},
  };
  for (const InverseCase& c : inverse) {
    EXPECT_FLOAT_EQ(inverseLerp(c.a, c.b, c.v), c.expected) << c.a << ".." << c.b << " at " << c.v;
  }
}

TEST(MathSlerp, ClampsAndTakesTheShortWay) {
  const glm::quat a = euler({0, 10, 0});
  const glm::quat b = euler({0, 70, 0});
  expectSameRotation(slerp(a, b, 0.5f), euler({0, 40, 0}));
  expectSameRotation(slerp(a, b, -1.0f), a);
  expectSameRotation(slerp(a, b, 3.0f), b);

  // -b is the same rotation as b; blending must not swing the long way round through 220.
  expectSameRotation(slerp(a, -b, 0.5f), euler({0, 40, 0}));
  // 350 to 30 crosses north; the short way passes 10, the long way 190.
  expectSameRotation(slerp(euler({0, 350, 0}), euler({0, 30, 0}), 0.5f), euler({0, 10, 0}));
  // Nearly equal rotations must stay unit length and finite.
  const glm::quat near = slerp(a, euler({0, 10.0001f, 0}), 0.5f);
  EXPECT_NEAR(glm::length(near), 1.0f, kEps);
  expectSameRotation(near, a);
}

TEST(MathLookRotation, PointsForwardAndKeepsUp) {
  // Rebuilding a heading and pitch from its forward direction must give the same rotation.
  const glm::vec3 angles[] = {{0, 0, 0}, {0, 90, 0}, {30, 45, 0}, {-60, 200, 0}, {85, -120, 0}};
  for (const glm::vec3& a : angles) {
    SCOPED_TRACE(testing::Message() << "pitch " << a.x << " yaw " << a.y);
    const glm::quat q = euler(a);
    expectSameRotation(lookRotation(forward(q) * 3.0f), q);
  }

  // With another up the result still faces forward, its up leans towards the asked-for up.
  const glm::vec3 f = glm::normalize(glm::vec3(1, 2, 3));
  const glm::vec3 wanted = glm::normalize(glm::vec3(1, 0, 1));
  const glm::quat q = lookRotation(f, wanted);
  expectNear(forward(q), f);
  const glm::vec3 u = up(q);
  EXPECT_NEAR(glm::dot(u, f), 0.0f, kEps);
  EXPECT_NEAR(glm::dot(glm::cross(f, wanted), u), 0.0f, kEps);  // in the plane of f and up
  EXPECT_GT(glm::dot(u, wanted), 0.0f);
}

TEST(MathLookRotation, DegenerateDirections) {
  // Straight up or down: a pure pitch, so the right side stays right.
  expectSameRotation(lookRotation({0, 5, 0}), euler({-90, 0, 0}));
  expectSameRotation(lookRotation({0, -1, 0}), euler({90, 0, 0}));
  const glm::quat identity(1, 0, 0, 0);
  expectSameRotation(lookRotation({0, 0, 0}), identity);
  // A zero or parallel up must still give a valid rotation facing forward.
  for (const glm::vec3 up : {glm::vec3(0, 0, 0), glm::vec3(0, 0, 2), glm::vec3(0, 0, -1)}) {
    const glm::quat q = lookRotation({0, 0, 1}, up);
    EXPECT_NEAR(glm::length(q), 1.0f, kEps);
    expectNear(forward(q), {0, 0, 1});
  }
}

TEST(MathSmoothDamp, FollowsACriticallyDampedSpring) {
  // With a small step the result must track x(t) = (1 + wt) e^(-wt), w = 2 / smoothTime.
  const float smoothTime = 0.5f;
  const float dt = 0.001f;
  float x = 1.0f;
  float velocity = 0.0f;
  for (int step = 1; step <= 2000; ++step) {
    x = smoothDamp(x, 0.0f, velocity, smoothTime, dt);
    if (step % 250 == 0) {
      const float wt = 2.0f / smoothTime * step * dt;
      EXPECT_NEAR(x, (1.0f + wt) * std::exp(-wt), 0.01f) << "t=" << step * dt;
      EXPECT_GE(x, 0.0f);
    }
  }
  const float omega = 2.0f / smoothTime;
  EXPECT_NEAR(velocity, -omega * omega * 2.0f * std::exp(-omega * 2.0f), 0.002f);  // x'(t) at t=2

  // One long step shows the cubic stand-in for exp: 1 / (1 + x + 0.48x^2 + 0.235x^3), x = w dt.
  velocity = 0.0f;
  EXPECT_NEAR(smoothDamp(0.0f, 1.0f, velocity, 1.0f, 0.5f), 1.0f - 2.0f / 2.715f, 1e-6f);
  EXPECT_NEAR(velocity, 2.0f / 2.715f, 1e-6f);

  // Frame rate should barely matter.
  const auto after = [](float frameTime, float seconds) {
    float v = 0.0f;
    float value = 0.0f;
    for (float t = 0.0f; t < seconds - 1e-4f; t += frameTime) value = smoothDamp(value, 10.0f, v, 0.3f, frameTime);
    return value;
  };
  EXPECT_NEAR(after(1.0f / 30.0f, 0.4f), after(1.0f / 120.0f, 0.4f), 0.1f);
}

TEST(MathSmoothDamp, NeverPassesTheTargetAndHonoursMaxSpeed) {
  // Flung at the target: it may arrive, but not fly past.
  float velocity = 500.0f;
  float x = 0.0f;
  for (int i = 0; i < 100; ++i) {
    x = smoothDamp(x, 1.0f, velocity, 0.2f, 0.02f);
    ASSERT_LE(x, 1.0f);
  }
  EXPECT_FLOAT_EQ(x, 1.0f);

  velocity = 0.0f;
  x = 0.0f;
  for (int i = 0; i < 50; ++i) {
    const float before = x;
    x = smoothDamp(x, 1000.0f, velocity, 0.1f, 0.02f, 5.0f);
    ASSERT_LE(x - before, 5.0f * 0.02f * 1.01f);
  }
  EXPECT_GT(x, 4.0f);  // and did move at about that speed

  // A paused frame changes nothing.
  velocity = 3.0f;
  EXPECT_EQ(smoothDamp(2.0f, 10.0f, velocity, 0.3f, 0.0f), 2.0f);
  EXPECT_EQ(velocity, 3.0f);
}

TEST(MathAngles, WrapDeltaAndRepeat) {
  struct Case {
    float in, expected;
  };
  const Case wraps[] = {{0, 0},     {180, 180},  {-180, 180}, {181, -179}, {540, 180}, {360, 0},
                        {-190, 170}, {720.5f, 0.5f}, {-1e-8f, 0}};
  for (const Case& c : wraps) EXPECT_NEAR(wrapAngle(c.in), c.expected, 1e-4f) << "wrap " << c.in;

  struct DeltaCase {
    float current, target, expected;
  };
  const DeltaCase deltas[] = {{350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {180, 0, 180},
                              {-720, 90, 90}, {45, 45, 0}};
  for (const DeltaCase& c : deltas) {
    EXPECT_NEAR(deltaAngle(c.current, c.target), c.expected, 1e-4f) << c.current << " -> " << c.target;
  }

  struct RepeatCase {
    float t, length, expected;
  };
  const RepeatCase repeats[] = {{5.5f, 2, 1.5f}, {-0.5f, 2, 1.5f}, {4, 2, 0}, {-1e-8f, 360, 0}, {3, 0, 0}};
  for (const RepeatCase& c : repeats) {
    const float r = repeat(c.t, c.length);
    EXPECT_NEAR(r, c.expected, 1e-6f) << c.t << " mod " << c.length;
    if (c.length > 0) {
      EXPECT_LT(r, c.length);
    }
  }
}

}  // namespace
}  // namespace gx::math
