/*
 * Follows animators through their states over simulated time: exit times, cross-fades, any-state
 * transitions, clock speeds, and what switching things off does. Each test describes a small
 * controller, steps the scene, and compares state names and normalized time with values worked out
 * by hand. Time moves in whole frames, so most timing checks allow an error of a few frames. The
 * system tests also read the animator count and the text that the console reports.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/engine/anim/AnimScene.h"

using gx::ParameterType;
using gx::test::AnimScene;
using gx::test::controller;
using gx::test::state;

namespace {
constexpr double kFrame = AnimScene::kFrame;
}

TEST(AnimatorStates, ExitTimeStartsACrossFadeWhoseWeightFollowsItsDuration) {
  AnimScene s;
  auto c = controller({}, {state("Reload", 1.f, false, {{.to = "Ready", .exitTime = 1.f, .duration = 0.25f}}),
                           state("Ready", 2.f)});
  auto& a = s.animated(c);
  s.simulate(0.5);
  EXPECT_EQ(a.currentStateName(), "Reload");
  EXPECT_NEAR(a.normalizedTime(), 0.5, 2 * kFrame);
  EXPECT_FALSE(a.inTransition());

  int frames = 0;
  // The limit of 60 frames ends the loop if the fade never starts; the assertion after it then
  // reports the failure.
  while (!a.inTransition() && frames < 60) {
    s.frames(1);
    ++frames;
  }
  ASSERT_TRUE(a.inTransition());
  // The scene clock includes the frame that was stepped when the animator was made, which the
  // tolerance covers.
  EXPECT_NEAR(s.rt().time().time(), 1.0, 2 * kFrame) << "the fade starts at the exit time";
  EXPECT_EQ(a.nextStateName(), "Ready");
  EXPECT_LT(a.transitionWeight(), 0.1f);

  // Half of the 0.25 s fade gives a weight near 0.5. The state being left stays the current one
  // until the fade is over.
  s.simulate(0.125);
  EXPECT_EQ(a.currentStateName(), "Reload");
  EXPECT_NEAR(a.transitionWeight(), 0.5f, 0.1f);
  // Now 0.275 s have passed since the fade was seen, more than its 0.25 s. The target becomes
  // current and the weight falls back to 0.
  s.simulate(0.15);
  EXPECT_EQ(a.currentStateName(), "Ready");
  EXPECT_FALSE(a.inTransition());
  EXPECT_EQ(a.transitionWeight(), 0.f);
  // Ready has run since the start of the fade, not since its end: 0.275 s of its 2 s is about
  // 0.14.
  EXPECT_NEAR(a.normalizedTime(), 0.275 / 2.0, 3 * kFrame / 2.0) << "the next state played during the fade";
}

TEST(AnimatorStates, ALoopingStateOffersAnExitTimeUnderOneOnceALoop) {
  AnimScene s;
  auto c = controller({{"Stop", ParameterType::Bool}},
                      {state("Walk", 1.f, true, {{.to = "Stop", .when = {{"Stop"}}, .exitTime = 0.5f}}), state("Stop")});
  auto& a = s.animated(c);
  // At 0.7 s the first loop is already past its exit point of 0.5. The condition set now has to
  // wait: at 1.3 s the second loop is only at 0.3, and at 1.6 s it has passed 0.5 and the state
  // changes.
  s.simulate(0.7);
  a.setBool("Stop", true);
  s.simulate(0.6);
  EXPECT_EQ(a.currentStateName(), "Walk") << "the point of this loop has passed";
  s.simulate(0.3);
  EXPECT_EQ(a.currentStateName(), "Stop");
}

TEST(AnimatorStates, AnyStateTransitionsRestartTheirTargetOnlyWhenAllowed) {
  AnimScene s;
  auto c = controller({{"Hit", ParameterType::Trigger}, {"Shoot", ParameterType::Trigger}},
                      {state("Walk"), state("Hurt", 1.f, false, {{.to = "Walk", .exitTime = 1.f}}), state("Shoot", 1.f, false)},
                      {{.to = "Hurt", .when = {{"Hit"}}}, {.to = "Shoot", .when = {{"Shoot"}}, .canTransitionToSelf = true}});
  auto& a = s.animated(c);
  a.setTrigger("Hit");
  s.simulate(0.5);
  EXPECT_EQ(a.currentStateName(), "Hurt");
  a.setTrigger("Hit");
  s.frames(1);
  EXPECT_EQ(a.currentStateName(), "Hurt");
  EXPECT_GT(a.normalizedTime(), 0.45) << "not restarted";
  EXPECT_TRUE(a.getBool("Hit")) << "the trigger waits";

  // The waiting trigger must be cleared, or it would lead from Shoot back to Hurt, since any-state
  // transitions apply there too.
  a.resetTrigger("Hit");
  a.setTrigger("Shoot");
  s.simulate(0.5);
  ASSERT_EQ(a.currentStateName(), "Shoot");
  a.setTrigger("Shoot");
  s.frames(1);
  EXPECT_EQ(a.currentStateName(), "Shoot");
  // About 0.5 had been played before the trigger, so a value this low can only follow a restart.
  EXPECT_LT(a.normalizedTime(), 0.05) << "restarted";
}

TEST(AnimatorStates, ClockFollowsSpeedsPlayAndTheUpdateMode) {
  AnimScene s;
  auto c = [] {
    auto run = state("Run", 1.f);
    run.speed = 2.f;
    // The parameter multiplies the state's own speed and the animator's speed.
    run.speedParameter = "mult";
    return controller({{"mult", ParameterType::Float, 1.f}}, {run, state("Other", 2.f)});
  }();
  auto& a = s.animated(c, "game");
  auto& ui = s.animated(c, "interface");
  ui.setUpdateMode(gx::Animator::UpdateMode::UnscaledTime);
  // The animators have already run a frame or more, so progress is measured from here.
  const double t0 = a.normalizedTime();
  s.simulate(0.5);
  // 0.5 s at speed 2 and multiplier 1 is one whole loop of the 1 s clip. The difference comes out
  // as 1, not 0, because normalized time keeps counting across loops.
  EXPECT_NEAR(a.normalizedTime() - t0, 1.0, 2 * 2 * kFrame);
  a.setFloat("mult", 0.5f);
  a.setSpeed(0.5f);
  const double t1 = a.normalizedTime();
  s.simulate(1.0);
  // 1 s at 2 x 0.5 x 0.5 makes half a loop.
  EXPECT_NEAR(a.normalizedTime() - t1, 0.5, 2 * kFrame);

  ASSERT_TRUE(a.play("Other", -1, 0.25f));
  // No frame is stepped before this check: play switches the state at once and starts it at the
  // given fraction of the clip.
  EXPECT_EQ(a.currentStateName(), "Other");
  EXPECT_DOUBLE_EQ(a.normalizedTime(), 0.25);
  EXPECT_FALSE(a.play("Nowhere"));
  EXPECT_EQ(s.log().count("warn", "Nowhere"), 1);

  s.rt().time().setTimeScale(0.f);
  const double paused = a.normalizedTime(), uiBefore = ui.normalizedTime();
  s.frames(30);
  EXPECT_EQ(a.normalizedTime(), paused) << "stopped game time stops the game's animators";
  // The interface animator still has a multiplier of 1, although the other one changed its own:
  // the controller is shared, the parameter values are not. 30 frames at speed 2 therefore cover
  // about one loop.
  EXPECT_NEAR(ui.normalizedTime() - uiBefore, 1.0, 2 * 2 * kFrame) << "the interface keeps moving";
}

TEST(AnimationSystem, UpdatesOnlyEnabledAnimatorsOfActiveObjectsAndReportsThem) {
  AnimScene s;
  auto c = controller({}, {state("Idle")});
  auto& kept = s.animated(c, "kept");
  auto& hidden = s.animated(c, "hidden");
  auto& off = s.animated(c, "off");
  gx::Object& parent = s.world().create("parent");
  auto& child = s.world().create("child", &parent).add<gx::Animator>(c);
  s.frames(1);
  // The parent carries no animator, so the four are kept, hidden, off and child.
  EXPECT_EQ(s.rt().console().state()["anim"]["animators"], 4);

  // Three different ways to stop an animator: its object is inactive, the component is disabled,
  // or an ancestor is inactive.
  hidden.object().setActive(false);
  off.setEnabled(false);
  parent.setActive(false);
  const double h = hidden.normalizedTime(), o = off.normalizedTime(), ch = child.normalizedTime(), k = kept.normalizedTime();
  s.simulate(0.5);
  // Compared exactly, because an animator that is not updated must not advance by even one frame.
  EXPECT_EQ(hidden.normalizedTime(), h);
  EXPECT_EQ(off.normalizedTime(), o);
  EXPECT_EQ(child.normalizedTime(), ch);
  EXPECT_GT(kept.normalizedTime(), k + 0.4);
  EXPECT_EQ(s.rt().console().state()["anim"]["animators"], 1);

  off.setEnabled(true);
  s.world().destroy(kept.object());
  s.simulate(0.5);
  EXPECT_GT(off.normalizedTime(), o + 0.4);
  // The count is 1 again, but for another animator: the destroyed one has dropped out and the
  // enabled one has come back.
  EXPECT_EQ(s.rt().console().state()["anim"]["animators"], 1);
}

TEST(AnimationSystem, TheConsoleShowsAnAnimatorsStatesAndParameters) {
  AnimScene s;
  auto c = controller({{"Hit", ParameterType::Trigger}, {"Walk", ParameterType::Int, 2.f}, {"speed", ParameterType::Float}},
                      {state("Idle"), state("Hurt")}, {{.to = "Hurt", .when = {{"Hit"}}, .duration = 0.5f}});
  auto& a = s.animated(c, "ped");
  a.setFloat("speed", 0.25f);
  a.setTrigger("Hit");
  // One frame consumes the trigger, hence "Hit=off" below, while the 0.5 s fade is still running.
  // The output can therefore name both the current state and the one being entered.
  s.frames(1);
  const auto shown = s.console("anim ped");
  ASSERT_TRUE(shown.ok) << shown.output;
  EXPECT_NE(shown.output.find("Base: Idle"), std::string::npos) << shown.output;
  EXPECT_NE(shown.output.find("-> Hurt"), std::string::npos) << shown.output;
  // Parameters appear in the order of their declaration, and Walk shows its default of 2 since
  // nothing set it.
  EXPECT_NE(shown.output.find("Hit=off Walk=2 speed=0.25"), std::string::npos) << shown.output;
  EXPECT_FALSE(s.console("anim nobody").ok);
}

TEST(AnimatorStates, SwitchingTheObjectOffStartsAfreshAndSwitchingTheAnimatorOffDoesNot) {
  AnimScene s;
  auto c = controller({{"Dance", ParameterType::Int}, {"UseMobile", ParameterType::Trigger}},
                      {state("Idle", 1.f, true, {{.to = "Dance", .when = {{"Dance", gx::ConditionOp::Greater, 0.f}}},
                                                 {.to = "Phone", .when = {{"UseMobile"}}}}),
                       state("Dance"), state("Phone")});
  auto& a = s.animated(c);
  a.setInt("Dance", 3);
  s.frames(2);
  ASSERT_EQ(a.currentStateName(), "Dance");

  // Only the component is disabled here; the object stays active, so state and parameters must
  // survive.
  a.setEnabled(false);
  s.frames(2);
  a.setEnabled(true);
  s.frames(1);
  EXPECT_EQ(a.currentStateName(), "Dance") << "culling keeps the place";
  EXPECT_EQ(a.getInt("Dance"), 3);

  a.object().setActive(false);
  a.setTrigger("UseMobile");  // set by the pool before the person comes back
  a.object().setActive(true);
  s.frames(1);
  // The fresh start puts Dance back to its default, so the first transition out of Idle no longer
  // applies. The trigger was set after the object went inactive and must outlive the reset, which
  // lets a single frame reach Phone.
  EXPECT_EQ(a.getInt("Dance"), 0);
  EXPECT_EQ(a.currentStateName(), "Phone");

  a.setKeepStateOnDisable(true);
  a.object().setActive(false);
  a.object().setActive(true);
  s.frames(1);
  // Phone has no way out and no trigger is pending, so a fresh start would show Idle here.
  EXPECT_EQ(a.currentStateName(), "Phone");
}
