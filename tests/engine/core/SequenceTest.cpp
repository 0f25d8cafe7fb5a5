/*
 * Exercises coroutine sequences owned by a component: waiting on game time, on the next frame and
 * on a condition, and ending along with their object. Pulse supplies the sequences and records
 * their progress in plain fields, which the tests compare after advancing the clock by seconds or
 * by frames.
 */
#include <gtest/gtest.h>

#include "tests/support/SceneTestContext.h"

namespace {

class Pulse : public gx::Component {
 public:
  int beats = 0;
  bool flag = false;
  bool reachedUntil = false;
  // Never finishes by itself. It counts before it waits, so the beats are one ahead of the gaps
  // that have passed.
  gx::Sequence Beat(float gap) {
    for (;;) {
      ++beats;
      co_await gx::waitSeconds(gap);
    }
  }
  gx::Sequence AwaitFlag() {
    // Kept in a local, the condition lives in the coroutine frame for as long as the wait lasts.
    auto raised = [this] { return flag; };
    co_await gx::waitUntil(raised);
    reachedUntil = true;
  }
  gx::Sequence SwitchOwnObjectOff() {
    co_await gx::nextFrame();
    object().setActive(false);
    ++beats;  // still runs: the sequence ends at its next wait, not under its own feet
    co_await gx::nextFrame();
    ++beats;
  }
};

}  // namespace

TEST(Sequences, WaitSecondsRunsOnGameTimeAndHoldsWhileStopped) {
  gx::test::SceneTestContext ctx;
  auto& p = ctx.world().create("p").add<Pulse>();
  p.startSequence(p.Beat(0.15f));
  EXPECT_EQ(p.beats, 1) << "a sequence runs at once up to its first wait";
  ctx.simulate(0.31);
  // Beats fall at 0, 0.15 and 0.30 seconds, all within the 0.31 simulated.
  EXPECT_EQ(p.beats, 3);
  ctx.rt().time().setTimeScale(0.f);
  ctx.frames(100);
  EXPECT_EQ(p.beats, 3);
  ctx.rt().time().setTimeScale(1.f);
  ctx.simulate(0.16);
  // The wait resumes where it stood: the fourth beat is due at 0.45, and 0.31 + 0.16 = 0.47 passes
  // it.
  EXPECT_EQ(p.beats, 4);
}

TEST(Sequences, WaitSecondsOfZeroStillWaitsAFrame) {
  gx::test::SceneTestContext ctx;
  auto& p = ctx.world().create("p").add<Pulse>();
  p.startSequence(p.Beat(0.f));
  EXPECT_EQ(p.beats, 1);
  ctx.frames(1);
  EXPECT_EQ(p.beats, 2);
  ctx.frames(3);
  EXPECT_EQ(p.beats, 5);
}

TEST(Sequences, WaitUntilAndEndingWithTheObject) {
  gx::test::SceneTestContext ctx;
  auto& p = ctx.world().create("p").add<Pulse>();
  p.startSequence(p.AwaitFlag());
  ctx.frames(5);
  EXPECT_FALSE(p.reachedUntil);
  p.flag = true;
  ctx.frames(1);
  EXPECT_TRUE(p.reachedUntil);

  p.startSequence(p.Beat(0.1f));
  p.object().setActive(false);
  EXPECT_EQ(ctx.rt().sequences().running(), 0u) << "switching the object off ends its sequences";
  p.object().setActive(true);
  ctx.simulate(1.0);
  // The one beat is from the immediate start; a sequence still running would have added about ten
  // in this second.
  EXPECT_EQ(p.beats, 1) << "and they do not come back by themselves";
  EXPECT_EQ(ctx.log().count("error"), 0);
}

TEST(Sequences, ASequenceThatSwitchesItsOwnObjectOffEndsSafely) {
  gx::test::SceneTestContext ctx;
  auto& p = ctx.world().create("p").add<Pulse>();
  p.startSequence(p.SwitchOwnObjectOff());
  ctx.frames(3);
  // Only the beat right after the switch-off counts; the one behind the second wait is never
  // reached.
  EXPECT_EQ(p.beats, 1);
  EXPECT_EQ(ctx.rt().sequences().running(), 0u);
  // Starting one on an inactive object is refused with a reason.
  p.startSequence(p.Beat(1.f));
  EXPECT_EQ(ctx.log().count("error", "inactive"), 1);
}

TEST(Sequences, RemovingTheComponentFreesItsSequence) {
  gx::test::SceneTestContext ctx;
  auto& p = ctx.world().create("p").add<Pulse>();
  p.startSequence(p.Beat(0.1f));
  ctx.world().destroy(p.object());
  ctx.frames(1);
  EXPECT_EQ(ctx.rt().sequences().running(), 0u);
  ctx.simulate(0.5);  // under ASan, a resumed freed frame would show here
}
