/*
 * Mirrors the desktop host's current overlay into the panel once a frame, and passes button
 * presses back to the host. The view keeps no state of its own, so a press shows its effect when
 * the host's overlay changes.
 */
#include "content/HostOverlayView.h"

#include <cmath>
#include <fmt/format.h>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DesktopHost.h"
#include "engine/ui/Text.h"
#include "engine/core/TextTable.h"

namespace {

void show(const gx::Ref<gx::Object>& o, bool on) {
  // Touches the object only when its state differs, since this runs every frame.
  if (o && o->activeSelf() != on) o->setActive(on);
}

}  // namespace

void HostOverlayView::onAfterFrame() {
  const gx::DesktopHost* host = runtime().system<gx::DesktopHost>();
  const auto* overlay = host && host->overlay() ? &*host->overlay() : nullptr;
  show(panel, overlay != nullptr);
  if (!overlay) return;
  using Kind = gx::DesktopHost::OverlayKind;
  const bool video = overlay->kind == Kind::RewardedVideo;
  if (title) title->text = overlay->title;
  if (body) body->text = overlay->body;
  if (countdown) {
    // Rounds up, so 4.2 seconds left reads 5 and 0 appears only once the time has run out.
    countdown->text = video && overlay->watching
                          ? gx::formatText("host.Countdown", static_cast<int>(std::ceil(std::max(overlay->remaining, 0.f))))
                          : std::string();
  }
  show(watchButton, video && !overlay->watching);
  show(skipButton, video && !overlay->watching);
  show(closeButton, !video);
}

void HostOverlayView::watch() {
  if (auto* host = runtime().system<gx::DesktopHost>()) host->watch();
}

void HostOverlayView::skip() {
  if (auto* host = runtime().system<gx::DesktopHost>()) host->skip();
}
