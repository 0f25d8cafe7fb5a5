/*
 * Tests the bridge between the game and its Android host: requests go out as method names, and
 * rewards come back as text messages that carry the number of the reward kind. CallAdEvent stores
 * a callback under its kind and calls the host; a later message to AdSuccessCallBack looks the
 * callback up and runs it. Most tests use a recording host and play the host's part through
 * Bridge::reply. The last one puts in the desktop host, which shows a video overlay and pays by
 * itself.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/platform/DesktopHost.h"
#include "engine/platform/HostCommands.h"
#include "game/host/AndroidTool.h"
#include "tests/support/SceneTestContext.h"

namespace {

// Counts its calls through two separate methods, so a test can tell which of two callbacks was
// paid.
class Feature : public gx::Component {
 public:
  int refills = 0;
  int orders = 0;
  void Refill() { ++refills; }
  void Order() { ++orders; }
};

// The members are initialised in the order written, and the context must come first because the
// other two need its running world.
struct Bridge {
  gx::test::SceneTestContext ctx;
  Feature& feature = ctx.world().create("feature").add<Feature>();
  AndroidTool& tool = AndroidTool::single();
  // Sends a reply the way the host does, as a message to a named object and method, then runs a
  // frame so that it is delivered before the test looks.
  void reply(const std::string& text) {
    ctx.rt().postMessage("AndroidObj", "AdSuccessCallBack", text);
    ctx.frames(1);
  }
};

}  // namespace

TEST(HostBridge, OnlyTheNewestRewardRequestIsPaidAndPaysEveryTime) {
  Bridge b;
  b.tool.CallAdEvent(AndroidToolEnum::VideoClick, AdCallBack::bind(b.feature, &Feature::Refill));
  // Same kind as the request before, so this callback replaces Refill instead of joining it. Both
  // requests still reach the host, hence two calls and two log lines, but only Order is paid.
  b.tool.CallAdEvent(AndroidToolEnum::VideoClick, AdCallBack::bind(b.feature, &Feature::Order));
  b.reply("1");
  EXPECT_EQ(b.feature.refills, 0);
  EXPECT_EQ(b.feature.orders, 1);
  b.reply("1");
  EXPECT_EQ(b.feature.orders, 2) << "the callback stays after it ran";
  ASSERT_EQ(b.ctx.host().calls().size(), 2u);
  EXPECT_EQ(b.ctx.host().calls()[0].method, "GameVideo1");
  EXPECT_EQ(b.ctx.host().calls()[0].argument, "1");
  EXPECT_EQ(b.ctx.log().count("info", "视频广告VideoClick"), 2);
}

TEST(HostBridge, BadRepliesRunNothingAndLaterRepliesStillWork) {
  Bridge b;
  b.tool.CallAdEvent(AndroidToolEnum::VideoClick, AdCallBack::bind(b.feature, &Feature::Refill));
  struct Case {
    std::string text;
    const char* error;
  };
  // The replies fail at different stages: 3 is a known kind with no callback stored, 9 is no kind
  // at all, and the rest are not whole numbers that fit. 99999999999 consists of digits only but
  // is too large for an int.
  for (const Case& c : {Case{"3", "此委托没有数据KillAll"}, Case{"9", "not a reward kind"},
                        Case{"abc", "not a whole number"}, Case{"", "not a whole number"},
                        Case{"1.5", "not a whole number"}, Case{"99999999999", "not a whole number"},
                        // A host once sent 300 KB and invalid UTF-8: quoted shortly, valid.
                        Case{std::string(300000, '7') + "x", "(300001 bytes)"}, Case{"1\xff", "1\xEF\xBF\xBD"}}) {
    // Several cases share the same error text, so the check is for one more than before and not
    // for a fixed total.
    int before = b.ctx.log().count("error", c.error);
    b.reply(c.text);
    EXPECT_EQ(b.ctx.log().count("error", c.error), before + 1) << "reply \"" << c.text << "\"";
  }
  EXPECT_EQ(b.feature.refills, 0);
  // Spaces around the number are accepted, and the callback stored before the bad replies is still
  // there to be paid.
  b.reply(" 1 ");
  EXPECT_EQ(b.feature.refills, 1);
}

// The bridge must outlive a scene change: replies are addressed to the object by name, and stored
// callbacks would be lost with it. The test checks for the same address, exactly one root of that
// name, and seven action slots.
TEST(HostBridge, OneBridgeObjectKeptAcrossScenes) {
  Bridge b;
  b.ctx.rt().scenes().define(1, "one", [](gx::SceneBuild&) {});
  b.ctx.rt().scenes().loadNow(1);
  b.ctx.frames(1);
  EXPECT_EQ(&AndroidTool::single(), &b.tool);
  int bridges = 0;
  for (const auto& r : b.ctx.world().roots()) bridges += r->name() == "AndroidObj" ? 1 : 0;
  EXPECT_EQ(bridges, 1);
  EXPECT_EQ(b.tool.actions.size(), 7u);
}

TEST(HostBridge, CombinedCallbacksRunInOrderAndOneCanBeTakenOut) {
  Bridge b;
  std::vector<std::string> order;
  struct Probe : gx::Component {
    std::vector<std::string>* order = nullptr;
    std::string name;
    void Hit() { order->push_back(name); }
  };
  auto& p1 = b.ctx.world().create("p1").add<Probe>();
  auto& p2 = b.ctx.world().create("p2").add<Probe>();
  p1.order = p2.order = &order;
  p1.name = "p1";
  p2.name = "p2";
  // Adding two callbacks gives one that runs both, left operand first.
  AdCallBack both = AdCallBack::bind(p1, &Probe::Hit) + AdCallBack::bind(p2, &Probe::Hit);
  b.tool.CallAdEvent(AndroidToolEnum::TP, both);
  b.reply("4");
  EXPECT_EQ(order, (std::vector<std::string>{"p1", "p2"}));
  // The callback passed in is bound afresh, so removal goes by target and method and not by
  // identity of the callback object.
  b.tool.RemoveEvent(AndroidToolEnum::TP, AdCallBack::bind(p1, &Probe::Hit));
  b.reply("4");
  EXPECT_EQ(order, (std::vector<std::string>{"p1", "p2", "p2"}));
  // Removing the last callback leaves the slot empty, and a reply is then reported as an error
  // just as for a kind never requested.
  b.tool.RemoveEvent(AndroidToolEnum::TP, AdCallBack::bind(p2, &Probe::Hit));
  b.reply("4");
  EXPECT_EQ(b.ctx.log().count("error", "此委托没有数据TP"), 1);
  // A target whose object is gone is passed over instead of being called.
  b.tool.CallAdEvent(AndroidToolEnum::TP, AdCallBack::bind(p1, &Probe::Hit));
  // The callback stays stored while its target is destroyed; the frame completes the removal
  // before the reply arrives. The order list must remain at three entries.
  b.ctx.world().destroy(p1.object());
  b.ctx.frames(1);
  b.reply("4");
  EXPECT_EQ(order.size(), 3u);
}

// Each service call must log its own text once and reach the host under its exact method name,
// with no argument. The names are what the Android side is called by, so a changed spelling would
// break the link.
TEST(HostBridge, ServiceCallsLogAndReachTheHostByMethodName) {
  Bridge b;
  struct Case {
    void (AndroidTool::*op)();
    const char* log;
    const char* method;
  };
  // Member function pointers let one loop run calls that differ only in log text and host method.
  const Case cases[] = {
      {&AndroidTool::Ad2Func, "插屏广告", "ChaPing"},       {&AndroidTool::Ad3Func, "按钮插屏广告", "BtnChaPing"},
      {&AndroidTool::KeFu, "联系客服", "KeFu"},             {&AndroidTool::MoreGame, "更多精彩", "MoreGame"},
      {&AndroidTool::ExitCallBack, "退出广告", "U3DToAndroidExit"}, {&AndroidTool::TimerAD, "计时广告", "TimerAD"},
      {&AndroidTool::DeleteAllAD, "删除广告", "DeleteAllAD"}, {&AndroidTool::IniVersion, "选择版本", "Version"},
      {&AndroidTool::YinSiButton, "隐私政策", "Hide"},      {&AndroidTool::QuitGame, "退出游戏", "QuitGame"},
  };
  for (const Case& c : cases) {
    (b.tool.*c.op)();
    EXPECT_EQ(b.ctx.log().count("info", c.log), 1) << c.method;
    EXPECT_EQ(b.ctx.host().calls().back().method, c.method);
    EXPECT_FALSE(b.ctx.host().calls().back().argument.has_value());
  }
}

TEST(HostBridge, UpdateVersionShowsObjectsByChannel) {
  struct Case {
    const char* channel;
    bool first;
    bool second;
  };
  for (const Case& c : {Case{"Vivo", true, false}, Case{"Oppo", true, true}, Case{"Other", false, false},
                        Case{"", false, false}}) {
    Bridge b;
    gx::Object& first = b.ctx.world().create("first");
    gx::Object& second = b.ctx.world().create("second");
    // Both objects start hidden, so one found active was switched on by UpdateVersion. Vivo shows
    // the first only, Oppo shows both, and another channel shows neither.
    first.setActive(false);
    second.setActive(false);
    if (*c.channel) AndroidTool::SetVersion(c.channel);
    AndroidTool::UpdateVersion(&first, &second);
    EXPECT_EQ(first.activeSelf(), c.first) << c.channel;
    EXPECT_EQ(second.activeSelf(), c.second) << c.channel;
    EXPECT_EQ(b.ctx.log().count("info", "zzz更新版本配置"), 1);
  }
}

TEST(DesktopHost, WatchingTheVideoToTheEndPaysAndSkippingDoesNot) {
  gx::test::SceneTestContext ctx;
  // Swap the recording host for the desktop one, as the game on a desktop has.
  auto& desktop = ctx.rt().addSystemAs<gx::HostActivity, gx::DesktopHost>(ctx.rt());
  gx::registerHostCommands(ctx.rt());
  auto& feature = ctx.world().create("feature").add<Feature>();
  AndroidTool& tool = AndroidTool::single();
  tool.CallAdEvent(AndroidToolEnum::VideoClick, AdCallBack::bind(feature, &Feature::Refill));
  ASSERT_TRUE(desktop.overlay());
  EXPECT_EQ(desktop.overlay()->kind, gx::DesktopHost::OverlayKind::RewardedVideo);
  EXPECT_TRUE(desktop.skip());
  // Waits longer than the video lasts, so a reward that was merely delayed by the skip would be
  // caught.
  ctx.simulate(6.0);
  EXPECT_EQ(feature.refills, 0);

  tool.CallAdEvent(AndroidToolEnum::VideoClick, AdCallBack::bind(feature, &Feature::Refill));
  ctx.rt().time().setTimeScale(0.f);  // the game-over panel pauses the game behind the video
  EXPECT_TRUE(ctx.console("host watch").ok);
  // The video runs for about five seconds: nothing is paid at 4.9, and the reward is there at 5.1.
  // It must count real time, because the game's time scale is 0 here.
  ctx.simulate(4.9);
  EXPECT_EQ(feature.refills, 0);
  ctx.simulate(0.2);
  EXPECT_EQ(feature.refills, 1);
  EXPECT_FALSE(desktop.overlay());
  EXPECT_FALSE(ctx.console("host watch").ok) << "nothing to watch now";
  // An advert does not push a video off the screen.
  tool.CallAdEvent(AndroidToolEnum::VideoClick, AdCallBack::bind(feature, &Feature::Refill));
  tool.Ad2Func();
  EXPECT_EQ(desktop.overlay()->kind, gx::DesktopHost::OverlayKind::RewardedVideo);
  // Paid by the app's own message instead: the video screen closes with the reward.
  EXPECT_TRUE(ctx.console("host send AndroidObj AdSuccessCallBack 1").ok);
  // Far shorter than the video, so this second reward comes from the message and not from watching
  // to the end.
  ctx.simulate(0.1);
  EXPECT_EQ(feature.refills, 2);
  EXPECT_FALSE(desktop.overlay());
}
