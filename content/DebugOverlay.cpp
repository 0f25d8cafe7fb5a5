/*
 * Shows a line of frame cost in the top left corner and lets the console switch it on and off.
 * Each frame updates the worst time so far, and about four times a second the text is rewritten
 * and that worst time starts again. The console command and the state section find the overlay by
 * its object name, so that name must match in both places.
 */
#include "content/DebugOverlay.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "content/UiElements.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/core/TextTable.h"

namespace {

constexpr int kOverlayLayer = 300;
// Often enough to follow a stutter, rarely enough to read.
constexpr double kRefreshSeconds = 0.25;

}  // namespace

DebugOverlay& DebugOverlay::build(gx::World& world, gx::Object& parent) {
  gx::Object& root = world.create("DebugOverlay", &parent);
  root.add<gx::RectTransform>();
  root.add<gx::Canvas>().sortOrder = kOverlayLayer;
  gx::Object& line = world.create("DebugLine", &root);
  auto& rect = line.add<gx::RectTransform>();
  // Anchors and pivot all sit at the top left, so the position below is an inset from that corner:
  // 24 right and 20 down.
  rect.anchorMin = rect.anchorMax = rect.pivot = {0.f, 1.f};
  rect.sizeDelta = {900.f, 48.f};
  line.transform().setLocalPosition({24.f, -20.f, 0.f});
  gx::Text& text = ui::label(line, "", 30.f, {1.f, 1.f, 0.6f, 1.f});
  text.align = gx::Text::Align::UpperLeft;
  // Keeps the line from catching touches meant for the interface beneath it.
  text.raycastTarget = false;
  DebugOverlay& overlay = root.add<DebugOverlay>();
  overlay.label = text;
  root.setActive(false);
  return overlay;
}

void DebugOverlay::onFrame() {
  gx::Runtime& rt = runtime();
  const gx::Renderer* renderer = rt.system<gx::Renderer>();
  const float frameMs = renderer ? renderer->stats().frameMs : rt.time().unscaledDeltaTime() * 1000.f;
  // Taken before the early return so that frames between refreshes count too: 16, 40 and 17 ms in
  // one window show 17 as the current time and 40 as the worst.
  worstMs_ = std::max(worstMs_, frameMs);
  if (rt.time().unscaledTime() < nextRefresh_ || !label) return;
  // Unscaled time keeps the refresh rate the same when the game's clock is slowed or stopped.
  nextRefresh_ = rt.time().unscaledTime() + kRefreshSeconds;
  if (renderer) {
    const gx::RenderStats& s = renderer->stats();
    label->text = gx::formatText("debug.FrameDrawLine", frameMs, worstMs_,
                              s.drawCalls, s.triangles / 1000, s.visibleRenderers);
  } else {
    label->text = gx::formatText("debug.FrameLine", frameMs, worstMs_);
  }
  worstMs_ = 0.f;
}

void registerDebugOverlayCommands(gx::Runtime& rt) {
  // Looked up on every call, because the commands can be registered before the boot scene has
  // created the overlay.
  auto find = [&rt]() -> gx::Object* { return rt.world().findAny("DebugOverlay"); };
  rt.console().add("overlay", "on|off", [find](const gx::Console::Args& a) {
    if (a.size() != 1 || (a[0] != "on" && a[0] != "off")) return gx::CommandResult::fail("usage: overlay on|off");
    gx::Object* o = find();
    if (!o) return gx::CommandResult::fail("the boot scene has not run");
    o->setActive(a[0] == "on");
    return gx::CommandResult::done();
  });
  rt.console().addState("overlay", [find]() -> nlohmann::json {
    gx::Object* o = find();
    // Null tells a reader that the overlay does not exist yet, as distinct from one that is
    // switched off.
    if (!o) return nullptr;
    auto* overlay = o->get<DebugOverlay>();
    return {{"on", o->activeSelf()}, {"text", overlay && overlay->label ? overlay->label->text : ""}};
  });
}
