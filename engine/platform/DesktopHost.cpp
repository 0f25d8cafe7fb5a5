/*
 * Turns the game's named calls into at most one overlay at a time, and pays for a watched video
 * with a message back. onCall puts the overlay up, watch starts a rewarded video's countdown, and
 * beginFrame runs it down and posts the reward at zero. skip and rewardPaid take the overlay away
 * without posting anything.
 */
#include "engine/platform/DesktopHost.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace gx {

void DesktopHost::onCall(const HostCall& call) {
  const std::string& m = call.method;
  auto screen = [&](OverlayKind kind, std::string rewardKind) {
    // The call's name picks the texts: "KeFu" reads "host.KeFu.title" and "host.KeFu.body".
    return Overlay{kind, runtime_.texts().get("host." + m + ".title"), runtime_.texts().get("host." + m + ".body"),
                   std::move(rewardKind)};
  };
  if (m == "GameVideo1") {
    // This replaces whatever is showing, even a video being watched, and the new countdown waits
    // for watch again.
    overlay_ = screen(OverlayKind::RewardedVideo, call.argument.value_or(""));
  } else if (m == "ChaPing" || m == "BtnChaPing" || m == "TimerAD" || m == "U3DToAndroidExit") {
    // A rewarded video on screen is not pushed away by an advert.
    if (!overlay_ || overlay_->kind != OverlayKind::RewardedVideo) {
      overlay_ = screen(OverlayKind::Interstitial, {});
    }
  } else if (m == "KeFu") {
    overlay_ = screen(OverlayKind::Panel, {});
  } else if (m == "MoreGame") {
    overlay_ = screen(OverlayKind::Panel, {});
  } else if (m == "Hide") {
    overlay_ = screen(OverlayKind::Panel, {});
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

void DesktopHost::rewardPaid() {
  if (overlay_ && overlay_->kind == OverlayKind::RewardedVideo) overlay_.reset();
}

void DesktopHost::beginFrame() {
  if (!overlay_ || !overlay_->watching) return;
  // Real seconds: the game may be paused behind the video.
  overlay_->remaining -= runtime_.time().unscaledDeltaTime();
  if (overlay_->remaining <= 0.f) {
    // Copied out first, because the reset destroys the overlay that holds the string.
    std::string kind = overlay_->rewardKind;
    overlay_.reset();
    runtime_.postMessage("AndroidObj", "AdSuccessCallBack", kind);
  }
}

}  // namespace gx
