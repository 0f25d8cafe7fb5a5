#include "content/SceneCatalog.h"

#include "content/BootScene.h"
#include "content/MenuScene.h"
#include "content/cityscene/CityScene.h"
#include "content/cityscene/CitySceneBuilder.h"
#include "content/onfoot/OnFootScene.h"
#include "engine/core/SceneManager.h"
#include "game/director/DirectorHud.h"
#include "game/director/Population.h"
#include "game/director/GameManager.h"
#include "game/economy/AutoSave.h"
#include "game/economy/Bank.h"
#include "game/economy/Inventory.h"
#include "game/economy/MoneyDisplay.h"
#include "game/hud/CityMap.h"
#include "game/hud/UIManager.h"
#include "game/phone/ITovo.h"
#include "game/player/Crowding.h"
#include "game/player/GameSave.h"
#include "game/player/PlayerHud.h"
#include "game/player/PlayerScene.h"
#include "game/population/AIManager.h"
#include "game/startup/Loader.h"
#include "game/startup/ProgressManager.h"
#include "game/vehicles/BackViewButton.h"
#include "game/vehicles/CarScene.h"
#include "game/world/AudioManager.h"
#include "game/world/FxManager.h"
#include "game/world/SlowMoDisplay.h"

namespace {

// The boot scene's run-wide object outlives every scene after it.
void promiseBootManagers(gx::SceneBuild& b) { b.promise<ProgressManager, Loader>(); }

// The city has every manager, and every slot a lower folder reaches a manager above it
// through: one that is missing there is a fault, and is logged.
void promiseCityManagers(gx::SceneBuild& b) {
  promiseBootManagers(b);
  b.promise<gx::CityScene, CityMap, GameManager, UIManager, AudioManager, FxManager, AIManager, Bank, Inventory,
            AutoSave, ITovo>();
  b.promise<PlayerHud, DirectorHud, MoneyDisplay, SlowMoDisplay, BackViewButton, GameSave, CarScene, Crowding,
            PlayerScene, Population>();
}

}  // namespace

void defineScenes(gx::SceneManager& scenes) {
  scenes.define(0, "boot", [](gx::SceneBuild& b) {
    buildBootScene(b);
    promiseBootManagers(b);
  });
  scenes.define(1, "menu", [](gx::SceneBuild& b) {
    buildMenuScene(b);
    promiseBootManagers(b);
  });
  // The director tells the loading screen when the game scene has started.
  scenes.define(2, "city", [](gx::SceneBuild& b) {
    gx::CitySceneBuilder::build(b);
    OnFootScene::addTo(b);
    promiseCityManagers(b);
  });
  scenes.define(3, "deer", [](gx::SceneBuild& b) {
    gx::CitySceneBuilder::build(b, {.deerMode = true, .seedOffset = 1});
    OnFootScene::addTo(b);
    promiseCityManagers(b);
  });
}
