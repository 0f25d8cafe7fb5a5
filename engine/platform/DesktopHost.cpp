#include "engine/platform/DesktopHost.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace gx {

void DesktopHost::onCall(const HostCall& call) {
  const std::string& m = call.method;
  if (m == "GameVideo1") {
    overlay_ = Overlay{OverlayKind::RewardedVideo, "奖励视频", "观看完整视频即可获得奖励", call.argument.value_or("")};
  } else if (m == "ChaPing" || m == "BtnChaPing" || m == "TimerAD" || m == "U3DToAndroidExit") {
    // A rewarded video on screen is not pushed away by an advert.
    if (!overlay_ || overlay_->kind != OverlayKind::RewardedVideo) {
      overlay_ = Overlay{OverlayKind::Interstitial, "广告", "Gravlox", {}};
    }
  } else if (m == "KeFu") {
    overlay_ = Overlay{OverlayKind::Panel, "联系客服", "请发送邮件至 support@gravlox.game", {}};
  } else if (m == "MoreGame") {
    overlay_ = Overlay{OverlayKind::Panel, "更多精彩", "更多游戏即将推出", {}};
  } else if (m == "Hide") {
    overlay_ = Overlay{OverlayKind::Panel, "隐私政策",
                       "Gravlox 不收集个人信息。游戏数据只保存在本机。", {}};
  } else if (m == "DeleteAllAD") {
    if (overlay_ && overlay_->kind == OverlayKind::Interstitial) overlay_.reset();
  } else if (m == "QuitGame") {
    runtime_.requestQuit();
  } else if (m != "Version") {
    Log::warn(fmt::format("desktop host: no screen for \"{}\"", m));
  }
}

bool DesktopHost::watch() {
  if (!overlay_ || overlay_->kind != OverlayKind::RewardedVideo || overlay_->watching) return false;
  overlay_->watching = true;
  return true;
}

bool DesktopHost::skip() {
  if (!overlay_) return false;
  // Skipping a video pays nothing; the request simply stays pending in the game.
  overlay_.reset();
  return true;
}

void DesktopHost::beginFrame() {
  if (!overlay_ || !overlay_->watching) return;
  // Real seconds: the game may be paused behind the video.
  overlay_->remaining -= runtime_.time().unscaledDeltaTime();
  if (overlay_->remaining <= 0.f) {
    std::string kind = overlay_->rewardKind;
    overlay_.reset();
    runtime_.postMessage("AndroidObj", "AdSuccessCallBack", kind);
  }
}

}  // namespace gx
