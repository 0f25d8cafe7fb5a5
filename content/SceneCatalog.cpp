#include "content/SceneCatalog.h"

#include "content/BootScene.h"
#include "content/PlaceholderScene.h"
#include "content/TitleScreen.h"
#include "content/cityscene/CitySceneBuilder.h"
#include "engine/core/SceneManager.h"

void defineScenes(gx::SceneManager& scenes) {
  scenes.define(0, "boot", buildBootScene);
  scenes.define(1, "menu", buildTitleScreen);
  // The starter stays last until the director takes over telling the loading screen.
  scenes.define(2, "city", [](gx::SceneBuild& b) {
    gx::CitySceneBuilder::build(b);
    buildPlaceholderScene(b, "城市");
  });
  scenes.define(3, "deer", [](gx::SceneBuild& b) {
    gx::CitySceneBuilder::build(b, {.deerMode = true, .seedOffset = 1});
    buildPlaceholderScene(b, "小鹿模式");
  });
}
