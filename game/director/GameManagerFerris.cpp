// The director's Ferris wheel ride: the player's view moves into a cabin and back.
#include "engine/core/Log.h"
#include "engine/core/Managers.h"
#include "engine/core/Object.h"
#include "engine/core/TextTable.h"
#include "game/director/DirectorHud.h"
#include "game/director/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/world/FerrisWheel.h"

void GameManager::RideFerrisWheel(bool on) {
  if (!ferrisWheelCam) {
    gx::Log::warn("GameManager: this scene has no Ferris wheel to ride");
    return;
  }
  gx::Object& cam = *ferrisWheelCam;
  if (cam.activeSelf() == on) return;
  DirectorHud* ui = gx::need<DirectorHud>();
  if (on && InTheCar) {
    // The car would be left running with nobody in it and the driving controls still up.
    gx::Log::info("GameManager: no Ferris wheel ride while driving");
    if (ui) ui->ShowOtherMessage(gx::text("mission.FerrisWhileDriving"));
    return;
  }
  if (on && player && !player->IsAlive) return;
  if (on) {
    if (auto* wheel = cam.getInParent<FerrisWheel>()) wheel->Board(cam);
    // Whatever he carries stays on the platform.
    if (player) player->Drop();
  }
  if (player) player->object().setActive(!on);
  if (ui) ui->ShowOnFootControls(!on);
  cam.setActive(on);
}
