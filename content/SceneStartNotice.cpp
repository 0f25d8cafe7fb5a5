/*
 * Makes an object that, when the scene starts, clears the loading flag if a Loader exists and
 * writes the scene's title to the log.
 */
#include "content/SceneStartNotice.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/startup/Loader.h"

void SceneStartNotice::onStart() {
  if (Loader::Instance) Loader::Instance->IsLoading = false;
  gx::Log::info("scene started: " + title);
}

void buildSceneStartNotice(gx::SceneBuild& build, std::string title) {
  build.step([title](gx::World& world) {
    gx::Object& o = world.create("Scene");
    o.add<SceneStartNotice>().title = title;
  });
}
