/*
 * Exercises the parameters that drive an animator's transitions: triggers, typed conditions,
 * rejected calls and damped floats. The tests set values through the animator, step the scene so
 * the transitions are evaluated, and then read back the state or the value. A change of state
 * needs a frame after the setter, while a float can be read straight after it is set.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/anim/AnimScene.h"

using gx::ConditionOp;
using gx::ParameterType;
using gx::test::AnimScene;
using gx::test::controller;
using gx::test::state;

// A pending trigger reads as true through getBool, which is how the test tells waiting from
// consumed.
TEST(AnimatorParameters, ATriggerIsConsumedByTheTransitionThatTakesIt) {
  AnimScene s;
  auto c = controller({{"Punch", ParameterType::Trigger}},
                      {state("Idle", 1.f, true, {{.to = "Punch", .when = {{"Punch"}}}}),
                       state("Punch", 0.5f, false, {{.to = "Idle", .exitTime = 1.f}})});
  auto& a = s.animated(c);
  a.setTrigger("Punch");
  EXPECT_TRUE(a.getBool("Punch"));
  s.frames(1);
  EXPECT_EQ(a.currentStateName(), "Punch");
  EXPECT_FALSE(a.getBool("Punch"));
  // The punch lasts 0.5 s and leaves at exit time 1, so 0.6 s is enough to be back in Idle.
  s.simulate(0.6);
  EXPECT_EQ(a.currentStateName(), "Idle");
  s.simulate(1.0);
  EXPECT_EQ(a.currentStateName(), "Idle") << "one trigger, one punch";

  // Set while nothing takes it, a trigger waits for the next transition that does.
  a.setTrigger("Punch");
  s.frames(1);
  // This second trigger arrives during the punch, whose only way out is its exit time. It stays
  // set until Idle is reached after 0.5 s and then starts another punch, which is why Punch is
  // current at 0.6 s and Idle only after a further 0.6 s.
  a.setTrigger("Punch");
  s.simulate(0.6);
  EXPECT_EQ(a.currentStateName(), "Punch");
  s.simulate(0.6);
  EXPECT_EQ(a.currentStateName(), "Idle");
  EXPECT_FALSE(a.getBool("Punch"));
}

TEST(AnimatorParameters, ConditionsOnBoolsIntsAndFloats) {
  using T = ParameterType;
  using Op = ConditionOp;
  struct Case {
    T type;
    Op op;
    // The initial value must not meet the condition, because the first frame runs with it and Idle
    // has to survive that frame.
    float threshold, initial, value;
    bool taken;
  };
  // Greater and Less are strict: with a threshold of 0.5, a value of 0.6 passes Greater and 0.5
  // does not. A bool compares as 0 or 1, so Equals with a threshold of 0 waits for the parameter
  // to become false.
  const Case cases[] = {
      {T::Bool, Op::Set, 0.f, 0.f, 1.f, true},         {T::Bool, Op::Set, 0.f, 0.f, 0.f, false},
      {T::Bool, Op::Equals, 1.f, 0.f, 1.f, true},      {T::Bool, Op::Equals, 1.f, 0.f, 0.f, false},
      {T::Bool, Op::Equals, 0.f, 1.f, 0.f, true},      {T::Int, Op::Equals, 2.f, 0.f, 2.f, true},
      {T::Int, Op::Equals, 2.f, 0.f, 3.f, false},      {T::Int, Op::NotEquals, 2.f, 2.f, 3.f, true},
      {T::Int, Op::NotEquals, 2.f, 2.f, 2.f, false},   {T::Int, Op::Greater, 1.f, 0.f, 2.f, true},
      {T::Int, Op::Greater, 1.f, 0.f, 1.f, false},     {T::Int, Op::Less, 1.f, 1.f, 0.f, true},
      {T::Int, Op::Less, 1.f, 1.f, 1.f, false},        {T::Float, Op::Greater, 0.5f, 0.f, 0.6f, true},
      {T::Float, Op::Greater, 0.5f, 0.f, 0.5f, false}, {T::Float, Op::Less, 0.5f, 1.f, 0.4f, true},
      {T::Float, Op::Less, 0.5f, 1.f, 0.5f, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "type " << int(k.type) << " op " << int(k.op) << " threshold " << k.threshold
                                    << " value " << k.value);
    AnimScene s;
    auto c = controller({{"p", k.type, k.initial}},
                        {state("Idle", 1.f, true, {{.to = "Go", .when = {{"p", k.op, k.threshold}}}}), state("Go")});
    auto& a = s.animated(c);
    EXPECT_EQ(a.currentStateName(), "Idle") << "taken with the default value";
    // The table keeps each value as a float, but the setter has to match the declared type, since
    // a call of the wrong type changes nothing.
    switch (k.type) {
      case T::Bool: a.setBool("p", k.value != 0.f); break;
      case T::Int: a.setInt("p", static_cast<int>(k.value)); break;
      default: a.setFloat("p", k.value); break;
    }
    s.frames(1);
    EXPECT_EQ(a.currentStateName(), k.taken ? "Go" : "Idle");
  }
}

TEST(AnimatorParameters, UnknownNamesAndWrongTypesAreLoggedOnceAndChangeNothing) {
  AnimScene s;
  auto c = controller({{"Aim", ParameterType::Bool}, {"speed", ParameterType::Float, 1.f}},
                      {state("Idle", 1.f, true, {{.to = "Aim", .when = {{"Aim"}}}}), state("Aim")});
  auto& a = s.animated(c, "a");
  auto& b = s.animated(c, "b");
  // Both animators share one controller and repeat the same wrong calls, yet one warning per name
  // is expected for the pair of them.
  for (auto* x : {&a, &b}) {
    x->setBool("Aiming", true);
    x->setFloat("Aiming", 1.f, 0.2f, 0.2f);
    x->setFloat("Aim", 1.f);
    x->setFloat("Aim", 1.f);
    EXPECT_EQ(x->getFloat("Aiming"), 0.f);
    // A value that is not a number and a damp time that is not a number are both refused, so the
    // default of 1 stays.
    x->setFloat("speed", std::nanf(""));
    x->setFloat("speed", 2.f, std::nanf(""), 0.1f);
    EXPECT_EQ(x->getFloat("speed"), 1.f);
  }
  s.frames(2);
  EXPECT_EQ(s.log().count("warn", "\"Aiming\""), 1) << s.log().all();
  // The quotes belong to the search text; without them "Aim" would also match the warnings about
  // "Aiming".
  EXPECT_EQ(s.log().count("warn", "\"Aim\""), 1) << s.log().all();
  EXPECT_EQ(s.log().count("warn", "\"speed\"", "nan"), 1) << s.log().all();
  EXPECT_EQ(a.currentStateName(), "Idle");
  EXPECT_FALSE(a.getBool("Aim"));
}

TEST(AnimatorParameters, ADampedFloatClosesMostOfTheGapInItsDampTimeWithoutOvershooting) {
  AnimScene s;
  auto c = controller({{"walkSpeed", ParameterType::Float}}, {state("Idle")});
  auto& a = s.animated(c);
  const float dt = 1.f / 60.f;
  for (float dampTime : {0.2f, 0.8f}) {
    SCOPED_TRACE(dampTime);
    // Without a damp time the value jumps at once. The second round needs this, because the first
    // one ends close to 2.
    a.setFloat("walkSpeed", 0.f);
    float peak = 0.f;
    // Gives 12 steps for 0.2 s and 48 for 0.8 s. Rounding matters because the float quotient may
    // fall just below the whole number and a plain cast would lose a step.
    const int steps = static_cast<int>(std::lround(dampTime / dt));
    for (int i = 0; i < steps; ++i) a.setFloat("walkSpeed", 2.f, dampTime, dt);
    // A critically damped spring covers 1 - 3/e² (about 59%) of the way in its damp time.
    EXPECT_NEAR(a.getFloat("walkSpeed"), 2.f * 0.594f, 0.1f);
    // Five more damp times let the value settle. The peak is taken after every step, so a short
    // overshoot in between would show as well.
    for (int i = 0; i < 5 * steps; ++i) {
      a.setFloat("walkSpeed", 2.f, dampTime, dt);
      peak = std::max(peak, a.getFloat("walkSpeed"));
    }
    EXPECT_NEAR(a.getFloat("walkSpeed"), 2.f, 0.02f);
    EXPECT_LE(peak, 2.f);
    a.setFloat("walkSpeed", 0.f, dampTime, 0.f);
    EXPECT_NEAR(a.getFloat("walkSpeed"), 2.f, 0.02f) << "a paused frame leaves the value";
  }
}
