/*
 * Finds the mission targets, the Ferris wheel and the managers by tag, type or name, and stores
 * references between them. It creates nothing, so whatever is to be tied must exist before furnish
 * runs. A missing piece leaves its tie out, and only a missing ride camera is logged.
 */
#include "content/onfoot/MissionScene.h"

#include "engine/core/Log.h"
#include "engine/core/Managers.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/director/GameManager.h"
#include "game/hud/FerrisButtons.h"
#include "game/hud/UIManager.h"
#include "game/world/FerrisGate.h"
#include "game/world/FerrisWheel.h"
#include "game/world/FxManager.h"
#include "game/world/MissionTarget.h"

void MissionScene::furnish(gx::World& world) {
  UIManager* ui = gx::need<UIManager>();
  for (gx::Object* o : world.findAllWithTag("Target"))
    if (auto* target = o->get<MissionTarget>(); target && ui) target->MissionObject = ui->Mission;

  FerrisWheel* wheel = world.findComponent<FerrisWheel>();
  // The targets are already tied by now; all that follows needs the wheel.
  if (!wheel) return;
  if (gx::Object* rim = wheel->object().findChild("Wheel"))
    if (FxManager* fx = gx::need<FxManager>()) fx->spinners.push_back({*rim, {0.f, 0.f, 1.f}, kWheelTurn});
  if (GameManager* gm = gx::need<GameManager>()) {
    gx::Object* cam = world.findAny("FerrisWheelCam");
    if (cam) {
      gm->ferrisWheelCam = *cam;
    } else {
      gx::Log::warn("MissionScene: the Ferris wheel has no ride camera");
    }
  }
  FerrisButtons* buttons = ui ? ui->object().getInChildren<FerrisButtons>() : nullptr;
  if (buttons) buttons->gate = wheel->object().getInChildren<FerrisGate>();
}
