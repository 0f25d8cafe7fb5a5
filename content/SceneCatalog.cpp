#include "content/SceneCatalog.h"

#include "content/BootScene.h"
#include "content/MenuScene.h"
#include "content/cityscene/CitySceneBuilder.h"
#include "engine/core/SceneManager.h"
#include "content/onfoot/OnFootScene.h"

void defineScenes(gx::SceneManager& scenes) {
  scenes.define(0, "boot", buildBootScene);
  scenes.define(1, "menu", buildMenuScene);
  // The director tells the loading screen when the game scene has started.
  scenes.define(2, "city", [](gx::SceneBuild& b) {
    gx::CitySceneBuilder::build(b);
    OnFootScene::addTo(b);
  });
  scenes.define(3, "deer", [](gx::SceneBuild& b) {
    gx::CitySceneBuilder::build(b, {.deerMode = true, .seedOffset = 1});
    OnFootScene::addTo(b);
  });
}
