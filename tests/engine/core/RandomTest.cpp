#include "engine/core/Random.h"

#include <array>
#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace gx {
namespace {

// Runs are replayed from logged seeds, on other machines and in later builds: these numbers
// must never change. They come from an independent implementation of the same generators.
TEST(Random, ReplaysKnownSequences) {
  Random random(12345);
  EXPECT_EQ(random.next(), 0xbe6a36374160d49bull);
  EXPECT_EQ(random.next(), 0x214aaa0637a688c6ull);
  EXPECT_EQ(random.next(), 0xf69d16de9954d388ull);

  random.reseed(2024);
  EXPECT_EQ(random.seed(), 2024u);
  const std::array<int, 8> expected = {5, 4, 0, 6, -2, -4, -5, -1};
  for (int e : expected) EXPECT_EQ(random.range(-5, 7), e);

  random.reseed(7);
  EXPECT_EQ(random.value(), 11753722.0f / 16777215.0f);
  EXPECT_EQ(random.value(), 4676669.0f / 16777215.0f);
}

TEST(Random, SameSeedSameRunDifferentSeedDifferentRun) {
  Random a(42);
  Random b(42);
  Random c(43);
  int differences = 0;
  for (int i = 0; i < 100; ++i) {
    const float va = a.value();
    ASSERT_EQ(va, b.value());
    differences += va != c.value();
    ASSERT_EQ(a.range(-3, 1000), b.range(-3, 1000));
    ASSERT_EQ(a.insideUnitSphere(), b.insideUnitSphere());
  }
  EXPECT_GT(differences, 90);

  a.reseed(42);
  Random fresh(42);
  for (int i = 0; i < 10; ++i) ASSERT_EQ(a.next(), fresh.next());
}

TEST(Random, IntRangeIsUniformAndStaysInBounds) {
  Random random(1);
  std::array<int, 6> counts{};
  constexpr int kDraws = 60000;
  for (int i = 0; i < kDraws; ++i) {
    const int r = random.range(10, 16);
    ASSERT_GE(r, 10);
    ASSERT_LT(r, 16);
    ++counts[r - 10];
  }
  // Chi-square with 5 degrees of freedom: above 20.5 happens by chance one time in a thousand.
  double chi = 0.0;
  const double expected = kDraws / 6.0;
  for (int n : counts) chi += (n - expected) * (n - expected) / expected;
  EXPECT_LT(chi, 20.5);

  struct Case {
    int lo, hi;
  };
  const Case edges[] = {{5, 5}, {5, 2}, {INT_MIN, INT_MAX}, {INT_MAX - 1, INT_MAX}, {-1, 0}};
  for (const Case& c : edges) {
    for (int i = 0; i < 50; ++i) {
      const int r = random.range(c.lo, c.hi);
      if (c.hi <= c.lo) {
        ASSERT_EQ(r, c.lo);
      } else {
        ASSERT_GE(r, c.lo);
        ASSERT_LT(r, c.hi);
      }
    }
  }
}

TEST(Random, FloatRangeStaysBetweenTheBounds) {
  Random random(3);
  struct Case {
    float a, b;
  };
  const Case cases[] = {{0.1f, 0.3f}, {-5, 5}, {2, -2}, {7, 7},
                        {-std::numeric_limits<float>::max(), std::numeric_limits<float>::max()}};
  for (const Case& c : cases) {
    const float lo = std::min(c.a, c.b);
    const float hi = std::max(c.a, c.b);
    double sum = 0.0;
    for (int i = 0; i < 2000; ++i) {
      const float r = random.range(c.a, c.b);
      ASSERT_TRUE(std::isfinite(r));
      ASSERT_GE(r, lo);
      ASSERT_LE(r, hi);
      sum += r;
    }
    const double mid = (static_cast<double>(lo) + hi) / 2.0;
    EXPECT_NEAR(sum / 2000.0, mid, (static_cast<double>(hi) - lo) * 0.05 + 1e-6) << c.a << ".." << c.b;
  }
  for (int i = 0; i < 1000; ++i) {
    const float v = random.value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
}

// Uniform over the area (or volume), not bunched at the centre: the share inside half the
// radius is a quarter for the disc and an eighth for the ball.
TEST(Random, ShapesAreFilledEvenly) {
  Random random(5);
  constexpr int kDraws = 20000;
  int discInner = 0;
  int ballInner = 0;
  int capTop = 0;
  glm::dvec3 ballSum(0.0);
  glm::dvec3 sphereSum(0.0);
  for (int i = 0; i < kDraws; ++i) {
    const glm::vec2 d = random.insideUnitCircle();
    ASSERT_LE(glm::length(d), 1.0f + 1e-6f);
    discInner += glm::length(d) < 0.5f;

    const glm::vec3 b = random.insideUnitSphere();
    ASSERT_LE(glm::length(b), 1.0f + 1e-6f);
    ballInner += glm::length(b) < 0.5f;
    ballSum += glm::dvec3(b);

    const glm::vec3 s = random.onUnitSphere();
    ASSERT_NEAR(glm::length(s), 1.0f, 1e-6f);
    capTop += s.y > 0.5f;  // a cap of height 1/2 holds a quarter of the sphere
    sphereSum += glm::dvec3(s);
  }
  EXPECT_NEAR(discInner / double(kDraws), 0.25, 0.015);
  EXPECT_NEAR(ballInner / double(kDraws), 0.125, 0.012);
  EXPECT_NEAR(capTop / double(kDraws), 0.25, 0.015);
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(ballSum[axis] / kDraws, 0.0, 0.02);
    EXPECT_NEAR(sphereSum[axis] / kDraws, 0.0, 0.02);
  }
}

}  // namespace
}  // namespace gx
