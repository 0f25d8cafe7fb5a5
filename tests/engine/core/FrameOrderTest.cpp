/*
 * Drives a scene frame by frame and reads the journal its components write, to pin down the order
 * of work within a frame and the number of physics steps it runs. Sequencer adds a delayed call
 * and a coroutine to the hooks that Recorder logs. Where set-up frames come first, the journal is
 * cleared before the frame under test.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <gtest/gtest.h>

#include "tests/engine/core/Recorder.h"
#include "tests/support/SceneTestContext.h"

using ::testing::ElementsAre;
using gx::test::Recorder;

namespace {

class Sequencer : public Recorder {
 public:
  using Recorder::Recorder;
  static void defineOperations(gx::Operations<Sequencer>& ops) { ops.add("Ping", &Sequencer::Ping); }
  gx::Sequence Run() {
    note("seq-begin");
    co_await gx::nextFrame();
    note("seq-frame");
    co_await gx::waitEndOfFrame();
    note("seq-end-of-frame");
  }
};

}  // namespace

TEST(FrameOrder, StepsThenFrameThenDueCallsThenSequencesThenAfterFrameThenEndOfFrame) {
  gx::test::SceneTestContext ctx;
  std::vector<std::string> j;
  auto& s = ctx.world().create("s").add<Sequencer>(&j, "s");
  ctx.frames(1);  // start
  s.invoke("Ping", 0.f);
  // The sequence runs up to its first wait right here, so "seq-begin" is cleared below and missing
  // from the expected list.
  s.startSequence(s.Run());
  j.clear();
  ctx.rt().frame(0.02f);
  EXPECT_THAT(j, ElementsAre("s:step", "s:frame", "s:ping", "s:seq-frame", "s:after", "s:seq-end-of-frame"));
}

TEST(FrameOrder, PhysicsStepsFollowScaledTimeAndTheStepLength) {
  struct Case {
    float scale;
    float step;
    int frames;
    int expectedSteps;
  };
  // Sixty frames of 1/60 s make one second: at scale 0.5 that is 0.5 s of game time, or 25 steps
  // of 0.02 s.
  for (const Case& c : {Case{1.f, 0.02f, 60, 50}, Case{0.5f, 0.02f, 60, 25}, Case{0.f, 0.02f, 60, 0},
                        Case{1.f, 0.01f, 60, 100}}) {
    gx::test::SceneTestContext ctx;
    std::vector<std::string> j;
    ctx.world().create("r").add<Recorder>(&j, "r");
    ctx.rt().time().setTimeScale(c.scale);
    ctx.rt().time().setFixedDeltaTime(c.step);
    ctx.frames(c.frames);
    EXPECT_EQ(static_cast<int>(std::count(j.begin(), j.end(), "r:step")), c.expectedSteps)
        << "scale " << c.scale << " step " << c.step;
  }
}

TEST(FrameOrder, AFrameRunsABoundedNumberOfStepsAndDropsTheRestOfItsDebt) {
  // A time scale of 1e5 once left one frame owing millions of steps, and the loop froze.
  gx::test::SceneTestContext ctx;
  std::vector<std::string> j;
  ctx.world().create("r").add<Recorder>(&j, "r");
  ctx.frames(1);
  ctx.rt().time().setTimeScale(1e5f);
  EXPECT_EQ(ctx.rt().time().timeScale(), gx::Time::kMaxTimeScale);
  j.clear();
  ctx.rt().frame(1.f);
  EXPECT_EQ(std::count(j.begin(), j.end(), "r:step"), gx::Time::kMaxStepsPerFrame);
  ctx.rt().time().setTimeScale(1.f);
  j.clear();
  // One step's worth of time must give one step; any debt kept from the long frame would add more.
  ctx.rt().frame(0.02f);
  EXPECT_EQ(std::count(j.begin(), j.end(), "r:step"), 1) << "the dropped steps are not owed later";
}
