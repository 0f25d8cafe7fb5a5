#include "game/hud/GameClock.h"

#include "engine/core/Managers.h"
#include "engine/core/Runtime.h"
#include "game/hud/PauseMenu.h"
#include "game/hud/UIManager.h"
#include "game/world/FxManager.h"

void GameClock::stop(gx::Runtime& rt) { rt.time().setTimeScale(0.f); }

bool GameClock::heldByScreen(const UIManager& ui) {
  // Paused is a state of its own: the menu may be sliding away, or hidden under the tutorial.
  const PauseMenu* pause = ui.object().get<PauseMenu>();
  return (pause && pause->paused()) || UIManager::shown(ui.GameOverUIObj) || UIManager::shown(ui.Map) ||
         UIManager::shown(ui.stuntHelp);
}

void GameClock::resume(gx::Runtime& rt, const UIManager& ui) {
  if (heldByScreen(ui)) return;
  if (FxManager* fx = gx::need<FxManager>(); fx && fx->IsSlowMo) {
    fx->SLowMo(fx->scale);
  } else {
    rt.time().setTimeScale(1.f);
  }
}
