/*
 * Passes the game's requests to the host activity by method name and runs a reward callback when
 * the host answers. CallAdEvent stores the callback under its kind, then Ad1Func sends the kind's
 * number; the answer enters through AdSuccessCallBack as text, and its number picks the callback
 * from actions. Interstitials ask pacing first, the other calls go straight out, and without a
 * host a call ends in a log line. The channel name is kept in the preferences, so the static
 * version methods need no instance.
 */
#include "game/host/AndroidTool.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TextSafety.h"
#include "engine/platform/HostActivity.h"

namespace {

// Takes the whole text or nothing: " +3 " gives 3, while "3x", an empty text or a number too large
// for int32_t gives nullopt.
std::optional<int32_t> parseDecimal(const std::string& text) {
  size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  // from_chars reads a minus sign but not a plus, so a plus is stepped over first.
  if (b < e && text[b] == '+') ++b;
  int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data() + b, text.data() + e, value);
  if (b == e || ec != std::errc() || end != text.data() + e) return std::nullopt;
  return value;
}

}  // namespace

AndroidTool& AndroidTool::single() {
  // An instance whose object is being removed counts as gone, and a new one takes its place.
  if (AndroidTool* live = _single.get(); live && !live->object().removing()) return *live;
  gx::World& world = gx::Runtime::current().world();
  gx::Object& o = world.create(objName);
  world.keepAcrossScenes(o);
  AndroidTool& tool = o.add<AndroidTool>();
  _single = tool;
  return tool;
}

void AndroidTool::onCreate() {
  actions.clear();
  // Each kind starts with an empty entry, so AdSuccessCallBack can tell an unknown number (no
  // entry) from a kind nobody has asked for (empty entry).
  for (int32_t k = 0; k < kAndroidToolEnumCount; ++k) actions[k] = AdCallBack();
  jc = &runtime();
  jo = jc->system<gx::HostActivity>();
}

void AndroidTool::CallAdEvent(AndroidToolEnum kind, AdCallBack callback) {
  // Stored before the request goes out, so that a host answering at once finds it. A second
  // request of the same kind replaces the first callback.
  actions[static_cast<int32_t>(kind)] = std::move(callback);
  Ad1Func(kind);
}

void AndroidTool::AdSuccessCallBack(const std::string& message) {
  auto value = parseDecimal(message);
  if (!value) {
    gx::Log::error(fmt::format("AdSuccessCallBack: \"{}\" is not a whole number; nothing runs",
                               gx::TextSafety::shortened(message, 120)));
    return;
  }
  auto it = actions.find(*value);
  if (it == actions.end()) {
    gx::Log::error(fmt::format("AdSuccessCallBack: {} is not a reward kind; nothing runs", *value));
    return;
  }
  if (it->second.empty()) {
    gx::Log::error(fmt::format("此委托没有数据{}", AndroidToolEnumName(static_cast<AndroidToolEnum>(*value))));
    return;
  }
  // The callback stays: the host may pay the same request twice, and it runs twice.
  AdCallBack callback = it->second;
  // Runs a copy, since a target may itself call CallAdEvent or RemoveEvent and change the stored
  // entry.
  callback();
}

void AndroidTool::RemoveEvent(AndroidToolEnum kind, const AdCallBack& callback) {
  actions[static_cast<int32_t>(kind)] -= callback;
}

void AndroidTool::callHost(const std::string& logLine, const std::string& method) {
  gx::Log::info(logLine);
  if (jo) {
    jo->call(method);
  } else {
    gx::Log::warn(fmt::format("no host to call \"{}\"", method));
  }
}

void AndroidTool::Ad1Func(AndroidToolEnum kind) {
  gx::Log::info(fmt::format("视频广告{}", AndroidToolEnumName(kind)));
  std::string argument = std::to_string(static_cast<int32_t>(kind));
  if (jo) {
    jo->call(gameVideo1, argument);
  } else {
    gx::Log::warn(fmt::format("no host to call \"{}\"", gameVideo1));
  }
}

void AndroidTool::Ad2Func() {
  // A yes from pacing counts as an advert shown, so it is asked last, just before the call.
  // Ad2Func, Ad3Func and TimerAD share one pacing and so one gap.
  if (jc && pacing.allow(*jc, "插屏广告")) callHost("插屏广告", gameVideo2);
}
void AndroidTool::Ad3Func() {
  if (jc && pacing.allow(*jc, "按钮插屏广告")) callHost("按钮插屏广告", gameVideo3);
}
void AndroidTool::KeFu() { callHost("联系客服", gameVideo4); }
void AndroidTool::MoreGame() { callHost("更多精彩", gameVideo5); }
void AndroidTool::ExitCallBack() { callHost("退出广告", gameVideo6); }
void AndroidTool::TimerAD() {
  if (jc && pacing.allow(*jc, "计时广告")) callHost("计时广告", gameVideo7);
}
void AndroidTool::DeleteAllAD() { callHost("删除广告", gameVideo8); }
void AndroidTool::IniVersion() { callHost("选择版本", Version); }
void AndroidTool::YinSiButton() { callHost("隐私政策", YinSi); }
void AndroidTool::QuitGame() { callHost("退出游戏", Quit); }

void AndroidTool::receiveVersion(const std::string& channel) { SetVersion(channel); }

void AndroidTool::SetVersion(const std::string& channel) { gx::Runtime::current().prefs().setString("VersionNum", channel); }

std::string AndroidTool::GetVersion() { return gx::Runtime::current().prefs().getString("VersionNum", ""); }

void AndroidTool::UpdateVersion(gx::Object* first, gx::Object* second) {
  gx::Log::info("zzz更新版本配置");
  std::string channel = GetVersion();
  // The first channel switches on one object, the second both; with another name, or none stored,
  // both stay as they are.
  if (channel == "Vivo") {
    if (first) first->setActive(true);
  } else if (channel == "Oppo") {
    if (second) second->setActive(true);
    if (first) first->setActive(true);
  }
}

// The host and the scenes call by these texts, so a text must stay the same even if its method is
// renamed.
void AndroidTool::defineOperations(gx::Operations<AndroidTool>& ops) {
  ops.add("AdSuccessCallBack", &AndroidTool::AdSuccessCallBack);
  // The host may push its channel name; interface controls in scenes call the rest.
  ops.add("SetVersion", &AndroidTool::receiveVersion);
  ops.add("Ad2Func", &AndroidTool::Ad2Func);
  ops.add("Ad3Func", &AndroidTool::Ad3Func);
  ops.add("KeFu", &AndroidTool::KeFu);
  ops.add("MoreGame", &AndroidTool::MoreGame);
  ops.add("ExitCallBack", &AndroidTool::ExitCallBack);
  ops.add("TimerAD", &AndroidTool::TimerAD);
  ops.add("DeleteAllAD", &AndroidTool::DeleteAllAD);
  ops.add("IniVersion", &AndroidTool::IniVersion);
  ops.add("YinSiButton", &AndroidTool::YinSiButton);
  ops.add("QuitGame", &AndroidTool::QuitGame);
}
