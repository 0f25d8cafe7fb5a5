/*
 * Hands the cheat codes to the director, then has the phone built on the HUD; both managers must
 * already exist, or it logs an error and changes nothing.
 */
#include "game/phone/PhoneScene.h"

#include "engine/core/Log.h"
#include "engine/core/Managers.h"
#include "engine/core/TextTable.h"
#include "game/director/GameManager.h"
#include "game/hud/UIManager.h"
#include "game/phone/PhoneBuilder.h"

void PhoneScene::furnish(gx::World& world) {
  GameManager* gm = gx::need<GameManager>();
  UIManager* ui = gx::need<UIManager>();
  if (!gm || !ui) {
    gx::Log::error("PhoneScene: the scene has no director or HUD; it has no phone");
    return;
  }
  gm->cheatCodes = gx::textList("cheats.codes");
  PhoneBuilder::build(world, *ui);
}
