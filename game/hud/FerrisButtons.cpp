/*
 * Derives both buttons anew each frame from the game's state, with the active wheel camera
 * standing for the ride; a missing manager, player or gate simply means no offer.
 */
#include "game/hud/FerrisButtons.h"

#include "engine/core/Managers.h"
#include "engine/core/Object.h"
#include "game/director/GameManager.h"
#include "game/hud/UIManager.h"
#include "game/player/PlayerController.h"
#include "game/world/FerrisGate.h"

void FerrisButtons::onFrame() {
  const GameManager* gm = gx::need<GameManager>();
  const UIManager* ui = gx::need<UIManager>();
  const bool riding = gm && gm->ferrisWheelCam && gm->ferrisWheelCam->activeSelf();
  const bool onFoot = gm && !gm->InTheCar && gm->player && gm->player->IsAlive && ui && UIManager::shown(ui->FPSControls);
  const bool offer = !riding && onFoot && gate && gate->playerInside;
  // Switched only on a change, not every frame.
  if (rideBtn && rideBtn->activeSelf() != offer) rideBtn->setActive(offer);
  if (leaveBtn && leaveBtn->activeSelf() != riding) leaveBtn->setActive(riding);
}
