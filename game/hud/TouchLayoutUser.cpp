/*
 * Measures the HUD's standard control places once at start, then puts on either the layout saved
 * for the screen's aspect or the standard one, and does so again when the screen size changes.
 */
#include "game/hud/TouchLayoutUser.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "game/hud/HudControlMap.h"

TouchLayoutUser::TouchLayoutUser() = default;
TouchLayoutUser::~TouchLayoutUser() = default;
// A copy measures its own HUD when it starts.
TouchLayoutUser::TouchLayoutUser(const TouchLayoutUser& other) : gx::Component(other) {}

void TouchLayoutUser::onStart() {
  // Measured before any layout is put on, so the standard places are the builder's.
  map_ = std::make_shared<HudControlMap>(object());
  use();
}

void TouchLayoutUser::onFrame() {
  if (runtime().device().screen != screen_) use();
}

void TouchLayoutUser::use() {
  // Before onStart there are no measured controls to move, and screen_ is left as it was.
  if (!map_) return;
  screen_ = runtime().device().screen;
  const auto* canvas = object().get<gx::Canvas>();
  const glm::vec2 screen(screen_);
  // The check works in canvas units: a 2400x1080 screen at scale 1.5 is tested as 1600x720.
  const glm::vec2 size = screen / (canvas ? canvas->scaleFactor(screen) : 1.f);
  const int aspect = TouchLayout::aspectOf(screen_);
  std::string problem;
  std::optional<TouchLayout> stored = TouchLayout::load(runtime().prefs(), aspect, problem);
  if (stored) problem = map_->check(*stored, size);
  if (!problem.empty()) {
    gx::Log::warn(fmt::format("the stored touch layout for this screen is not used ({}): the standard one is", problem));
    stored.reset();
  }
  map_->apply(stored ? *stored : TouchLayout{aspect, {}});
}
