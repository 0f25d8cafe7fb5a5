/*
 * Keeps the paused state and the menu's slide apart. pause and resume change both, hideMenu clears
 * the animator's flag alone, and onFrame follows that flag to move the card and fade it. The panel
 * is switched off here once the slide out has ended.
 */
#include "game/hud/PauseMenu.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "game/hud/GameClock.h"
#include "game/hud/UIManager.h"

bool PauseMenu::pause(UIManager& ui) {
  if (UIManager::shown(ui.GameOverUIObj)) {
    gx::Log::info("the game is over: it cannot be paused, only revived or left");
    return false;
  }
  paused_ = true;
  if (panel) panel->setActive(true);
  if (anim) anim->setBool("Pause", true);
  GameClock::stop(runtime());
  return true;
}

void PauseMenu::resume(UIManager& ui) {
  paused_ = false;
  hideMenu();
  GameClock::resume(runtime(), ui);
}

void PauseMenu::hideMenu() {
  if (anim) anim->setBool("Pause", false);
}

void PauseMenu::onFrame() {
  const bool wanted = anim && anim->getBool("Pause");
  const float step = runtime().time().unscaledDeltaTime() / kSlideSeconds;
  shown_ = std::clamp(shown_ + (wanted ? step : -step), 0.f, 1.f);
  if (!panel) return;
  // The exact compare works because clamp returns 0 itself once a step goes below it.
  if (!wanted && shown_ == 0.f) {
    panel->setActive(false);
    return;
  }
  if (wanted) panel->setActive(true);
  // Eased, so the card settles into place instead of stopping dead.
  const float eased = 1.f - (1.f - shown_) * (1.f - shown_);
  if (fade) {
    fade->alpha = eased;
    // A menu on its way out takes no more presses.
    fade->interactable = wanted;
  }
  // Halfway, a shown_ of 0.5 eases to 0.75 and the card stands 175 units above its place.
  if (card) card->transform().setLocalPosition({0.f, (1.f - eased) * kSlideFrom, 0.f});
}
