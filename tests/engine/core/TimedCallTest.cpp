/*
 * Checks calls scheduled by operation name on a component: single and repeating ones, cancelling,
 * refusal of unknown names and the order in which they run. The tests advance game time and then
 * count journal entries or runs, so the expected numbers follow from delay and interval.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/core/Recorder.h"
#include "tests/support/SceneTestContext.h"

using gx::test::Recorder;

namespace {
// Matches the whole entry, so the frame and lifecycle notes in the same journal do not count; the
// recorder must be labelled "r".
int pings(const std::vector<std::string>& j) { return static_cast<int>(std::count(j.begin(), j.end(), "r:ping")); }
}  // namespace

TEST(TimedCalls, OnceAndRepeatingOnGameTime) {
  gx::test::SceneTestContext ctx;
  std::vector<std::string> j;
  auto& r = ctx.world().create("r").add<Recorder>(&j, "r");
  ASSERT_TRUE(r.invoke("Ping", 0.5f));
  ctx.simulate(0.45);
  EXPECT_EQ(pings(j), 0);
  EXPECT_TRUE(r.isInvoking("Ping"));
  ctx.simulate(0.1);
  EXPECT_EQ(pings(j), 1);
  EXPECT_FALSE(r.isInvoking("Ping"));

  j.clear();
  ASSERT_TRUE(r.invokeRepeating("Ping", 0.f, 0.25f));
  ctx.simulate(0.9);
  EXPECT_EQ(pings(j), 4);  // at 0, 0.25, 0.5, 0.75
  ctx.rt().time().setTimeScale(0.f);
  ctx.frames(300);
  EXPECT_EQ(pings(j), 4) << "a stopped clock holds timed calls";
  ctx.rt().time().setTimeScale(1.f);
  ctx.simulate(0.3);
  // The fifth call is due at 1.0 second. The clock stood at 0.9 and reaches 1.2, short of the
  // sixth at 1.25.
  EXPECT_EQ(pings(j), 5);
}

TEST(TimedCalls, CancelByNameOrAllAndRemovalCancels) {
  gx::test::SceneTestContext ctx;
  std::vector<std::string> j;
  auto& r = ctx.world().create("r").add<Recorder>(&j, "r");
  r.invoke("Ping", 0.1f);
  r.invoke("Ping", 0.2f);
  r.invokeRepeating("Ping", 0.3f, 0.1f);
  // One cancel by name drops all three pending calls, the repeating one included.
  r.cancelInvoke("Ping");
  EXPECT_FALSE(r.isInvoking("Ping"));
  ctx.simulate(1.0);
  EXPECT_EQ(pings(j), 0);

  r.invoke("Ping", 0.1f);
  ctx.world().destroy(r.object());
  ctx.simulate(0.5);
  EXPECT_EQ(pings(j), 0) << "a removed component's calls go with it";
  // The entry itself must be gone from the scheduler, not merely skipped when due.
  EXPECT_EQ(ctx.rt().scheduler().size(), 0u);
}

TEST(TimedCalls, AnUnknownNameFailsLoudlyWhenScheduled) {
  gx::test::SceneTestContext ctx;
  std::vector<std::string> j;
  auto& r = ctx.world().create("r").add<Recorder>(&j, "r");
  EXPECT_FALSE(r.invoke("Pong", 1.f));
  EXPECT_EQ(ctx.log().count("error", "Recorder", "Pong"), 1);
  EXPECT_FALSE(r.isInvoking("Pong"));
}

TEST(TimedCalls, ARepeatingCallCanCancelItselfAndCallsRunInDueOrder) {
  gx::test::SceneTestContext ctx;
  struct Self : gx::Component {
    int runs = 0;
    std::vector<std::string>* order = nullptr;
    void Tick() {
      // Cancels from inside its own third run; without that, an interval of 0.05 would give about
      // twenty runs in the simulated second.
      if (++runs == 3) cancelInvoke("Tick");
    }
    void A() { order->push_back("A"); }
    void B() { order->push_back("B"); }
    static void defineOperations(gx::Operations<Self>& ops) {
      ops.add("Tick", &Self::Tick);
      ops.add("A", &Self::A);
      ops.add("B", &Self::B);
    }
  };
  std::vector<std::string> order;
  auto& s = ctx.world().create("s").add<Self>();
  // Must be set before time advances, because A and B write through this pointer.
  s.order = &order;
  s.invokeRepeating("Tick", 0.f, 0.05f);
  // B is scheduled first but due later, so the expected A, B shows that due time decides and not
  // the order of scheduling.
  s.invoke("B", 0.2f);
  s.invoke("A", 0.1f);
  ctx.simulate(1.0);
  EXPECT_EQ(s.runs, 3);
  EXPECT_EQ(order, (std::vector<std::string>{"A", "B"}));
}
