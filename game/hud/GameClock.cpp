#include "game/hud/GameClock.h"

#include "engine/core/Runtime.h"
#include "game/hud/UIManager.h"
#include "game/world/FxManager.h"

void GameClock::stop(gx::Runtime& rt) { rt.time().setTimeScale(0.f); }

bool GameClock::heldByScreen(const UIManager& ui) {
  return UIManager::shown(ui.PauseMenuObj) || UIManager::shown(ui.GameOverUIObj) || UIManager::shown(ui.Map);
}

void GameClock::resume(gx::Runtime& rt, const UIManager& ui) {
  if (heldByScreen(ui)) return;
  if (FxManager::Instance && FxManager::Instance->IsSlowMo) {
    FxManager::Instance->SLowMo(FxManager::Instance->scale);
  } else {
    rt.time().setTimeScale(1.f);
  }
}
