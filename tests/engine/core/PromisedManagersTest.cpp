#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Managers.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "tests/support/SceneTestContext.h"

namespace {

class Radio : public gx::Component {
 public:
  static inline gx::Ref<Radio> Instance;
  void onCreate() override { Instance = *this; }
  void onDestroy() override {
    if (Instance == this) Instance.reset();
  }
  int played = 0;
};

// Plays the radio every frame, as game code calls a manager from its frame hook, and once
// more on its way out, as a teardown hook would.
class Listener : public gx::Component {
 public:
  void onFrame() override {
    if (Radio* radio = gx::need<Radio>()) ++radio->played;
    if (Radio* radio = gx::maybe<Radio>()) ++radio->played;
  }
  void onDestroy() override {
    if (Radio* radio = gx::need<Radio>()) ++radio->played;
  }
};

}  // namespace

TEST(PromisedManagers, OnlyAPromisedManagerThatIsMissingIsLoggedAndOnlyOnce) {
  struct Case {
    const char* name;
    bool promised;
    bool present;
    int errors;
  };
  for (const Case& c : {Case{"promised and missing", true, false, 1}, Case{"not promised", false, false, 0},
                        Case{"promised and there", true, true, 0}}) {
    SCOPED_TRACE(c.name);
    gx::test::SceneTestContext ctx;
    if (c.promised) ctx.world().promised().promise<Radio>();
    Radio* radio = c.present ? &ctx.world().create("radio").add<Radio>() : nullptr;
    ctx.world().create("listener").add<Listener>();
    ctx.frames(30);
    EXPECT_EQ(ctx.log().count("error"), c.errors) << ctx.log().all();
    EXPECT_EQ(ctx.log().count("error", "Radio is missing", "onFrame", "core/PromisedManagersTest.cpp:"), c.errors);
    // The game goes on: frames keep running and a manager that is there gets every call.
    if (radio) {
      EXPECT_GE(radio->played, 2 * 29);
    }
  }
}

TEST(PromisedManagers, AManagerThatComesLateIsReachedAndTheErrorIsNotRepeated) {
  gx::test::SceneTestContext ctx;
  ctx.world().promised().promise<Radio>();
  ctx.world().create("listener").add<Listener>();
  ctx.frames(5);
  auto& radio = ctx.world().create("radio").add<Radio>();
  ctx.frames(5);
  EXPECT_GE(radio.played, 2 * 4);
  ctx.world().destroy(radio.object());
  ctx.frames(5);
  EXPECT_EQ(ctx.log().count("error", "Radio is missing"), 1) << ctx.log().all();
}

TEST(PromisedManagers, AScenesPromisesHoldFromItsGoingLiveAndNotDuringTheOldOnesTeardown) {
  gx::test::SceneTestContext ctx;
  // Scene 1 has the radio and a listener; scene 2 promises one but lacks it.
  ctx.rt().scenes().define(1, "with", [](gx::SceneBuild& b) {
    b.promise<Radio>();
    b.step([](gx::World& w) {
      w.create("radio").add<Radio>();
      w.create("listener").add<Listener>();
    });
  });
  ctx.rt().scenes().define(2, "without", [](gx::SceneBuild& b) {
    b.promise<Radio>();
    b.step([](gx::World& w) { w.create("listener").add<Listener>(); });
  });
  ctx.rt().scenes().loadNow(1);
  ctx.frames(3);
  EXPECT_TRUE(ctx.world().promised().promises<Radio>());
  // The one piece is built and the scene swapped at the end of this frame, before the new
  // listener's first frame.
  auto load = ctx.rt().scenes().loadInBackground(2);
  ctx.frames(1);
  ASSERT_TRUE(load->done());
  EXPECT_EQ(ctx.log().count("error"), 0) << "the radio went before the listener: a teardown, not a fault\n"
                                          << ctx.log().all();
  ctx.frames(3);
  EXPECT_EQ(ctx.log().count("error", "Radio is missing", "onFrame"), 1) << ctx.log().all();
}
