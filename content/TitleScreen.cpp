/*
 * Builds the menu scene in two steps: the start notice, then a sky camera and a canvas with the
 * title and three buttons. Both play buttons run one handler with a different flag, which asks the
 * progress manager for a game scene and then stores the matching skin. While the loader reports
 * loading, none of the buttons acts.
 */
#include "content/TitleScreen.h"

#include "content/SceneStartNotice.h"
#include "content/UiElements.h"
#include "engine/core/Object.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/host/AndroidTool.h"
#include "game/startup/Loader.h"
#include "game/startup/ProgressManager.h"
#include "engine/core/TextTable.h"

namespace {

constexpr glm::vec4 kPlay{0.93f, 0.45f, 0.16f, 1.f};
constexpr glm::vec4 kDeer{0.24f, 0.6f, 0.36f, 1.f};
constexpr glm::vec4 kQuiet{0.2f, 0.24f, 0.32f, 0.9f};

}  // namespace

void buildTitleScreen(gx::SceneBuild& build) {
  buildSceneStartNotice(build, gx::text("menu.SceneName"));
  build.step([](gx::World& world) {
    gx::Object& eye = world.create("MenuCamera");
    eye.add<gx::Camera>().clear = gx::Camera::Clear::Sky;
    eye.transform().setEulerAngles({-8.f, 0.f, 0.f});

    gx::Object& canvas = world.create("MenuCanvas");
    canvas.add<gx::RectTransform>();
    canvas.add<gx::Canvas>();
    ui::image(ui::rect(world, "Band", canvas, {0.f, 40.f}, {1920.f, 560.f}), {0.05f, 0.07f, 0.12f, 0.55f});
    ui::label(ui::rect(world, "Title", canvas, {0.f, 230.f}, {1400.f, 200.f}), "GRAVLOX", 150.f,
              {1.f, 0.86f, 0.42f, 1.f});
    ui::label(ui::rect(world, "Subtitle", canvas, {0.f, 110.f}, {1400.f, 80.f}), gx::text("menu.Subtitle"), 54.f);
    // A second tap while the screen is already loading is ignored, and must not change the
    // skin of the game on its way either: the human for the city, the deer for deer mode.
    auto start = [](bool deer) {
      ProgressManager* pm = ProgressManager::Instance.get();
      // Without a progress manager the tap does nothing; a missing loader does not block it.
      if (!pm || (Loader::Instance && Loader::Instance->IsLoading)) return;
      if (deer)
        pm->LoadGameSceneDeer();
      else
        pm->LoadGameScene();
      // Reached only past the check above, so an ignored tap stores nothing.
      pm->runtime().prefs().setInt("SkinState", deer ? 2 : 1);
    };
    // The handler runs long after this step has returned, so it holds its own copy of start and
    // not a reference to a local.
    ui::button(world, "PlayButton", canvas, {-260.f, -80.f}, {440.f, 140.f}, gx::text("menu.PlayButton"), kPlay,
               [start] { start(false); });
    ui::button(world, "DeerButton", canvas, {260.f, -80.f}, {440.f, 140.f}, gx::text("menu.DeerButton"), kDeer,
               [start] { start(true); });
    ui::button(world, "QuitButton", canvas, {0.f, -300.f}, {300.f, 100.f}, gx::text("menu.QuitButton"), kQuiet, [] {
      if (Loader::Instance && Loader::Instance->IsLoading) return;
      AndroidTool::single().QuitGame();
    });
  });
}
