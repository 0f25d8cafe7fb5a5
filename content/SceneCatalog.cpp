#include "content/SceneCatalog.h"

#include "content/BootScene.h"
#include "content/PlaceholderScene.h"
#include "engine/core/SceneManager.h"

void defineScenes(gx::SceneManager& scenes) {
  scenes.define(0, "boot", buildBootScene);
  scenes.define(1, "menu", [](gx::SceneBuild& b) { buildPlaceholderScene(b, "主菜单"); });
  scenes.define(2, "city", [](gx::SceneBuild& b) { buildPlaceholderScene(b, "城市"); });
  scenes.define(3, "deer", [](gx::SceneBuild& b) { buildPlaceholderScene(b, "小鹿模式"); });
}
