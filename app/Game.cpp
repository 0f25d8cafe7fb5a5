#include "app/Game.h"

#include <cstdlib>
#include <filesystem>

#include "content/DebugOverlay.h"
#include "content/SceneCatalog.h"
#include "content/ShowcaseScene.h"
#include "content/cast/CastCommands.h"
#include "content/city/CityCommands.h"
#include "content/cityscene/CitySceneCommands.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/fx/FxSystem.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/PhysicsCommands.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DesktopHost.h"
#include "engine/platform/HostCommands.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedHost.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderCommands.h"
#include "engine/render/RenderSystems.h"
#include "engine/ui/UiSystem.h"
#include "engine/vehicle/VehicleCommands.h"
#include "game/director/DirectorCommands.h"
#include "game/hud/EconomyCommands.h"
#include "game/hud/OnFootCommands.h"
#include "game/phone/PhoneCommands.h"
#include "game/hud/CarCommands.h"
#include "game/population/PeopleCommands.h"
#include "game/population/TrafficCommands.h"
#include "game/hud/StuntCommands.h"
#include "game/startup/StartupCommands.h"
#include "game/weapons/WeaponCommands.h"
#include "game/hud/MissionCommands.h"
#include "content/data/GameTexts.h"

namespace {

// Shared pictures go to $GRAVLOX_PICTURES_DIR when it is set; a headless run (scripts, tests,
// the bot) keeps them in its data folder, so no run without a player fills his pictures
// folder; a window uses the user's own.
std::filesystem::path picturesFolder(gx::Runtime& rt) {
  if (const char* dir = std::getenv("GRAVLOX_PICTURES_DIR"); dir && *dir) return dir;
  return rt.headless() ? rt.data().root() / "Pictures" : std::filesystem::path();
}

}  // namespace

Game::Game(gx::RuntimeConfig config, Host host) : runtime_(std::make_unique<gx::Runtime>(std::move(config))) {
  gx::Runtime& rt = *runtime_;
  rt.texts() = gx::gameTexts();
  if (host == Host::Desktop) {
    rt.addSystemAs<gx::HostActivity, gx::DesktopHost>(rt);
  } else {
    rt.addSystemAs<gx::HostActivity, gx::ScriptedHost>();
  }
  gx::registerHostCommands(rt);
  // Before the physics world, so that it sees where the agents walked in the same step.
  rt.addSystem<gx::NavSystem>(rt);
  rt.addSystem<gx::AnimationSystem>(rt);
  rt.addSystem<gx::PhysicsWorld>(rt);
  rt.addSystem<gx::Platform>(!rt.headless(), picturesFolder(rt));
  rt.addSystem<gx::UiSystem>(rt);
  rt.addSystem<gx::AudioSystem>(rt, gx::AudioSystem::chooseBackend(rt.headless()));
  // Ahead of the renderer, so a frame's particles reach it before it draws.
  rt.addSystem<gx::FxSystem>(rt);
  // The windowed loop adds the GL renderer once it has a context.
  if (rt.headless()) gx::addRenderer(rt);
  gx::registerRenderCommands(rt);
  gx::registerVehicleCommands(rt);
  gx::registerPhysicsCommands(rt);
  registerStartupCommands(rt);
  registerDebugOverlayCommands(rt);
  registerShowcaseCommands(rt);
  gx::registerCastCommands(rt);
  gx::registerCityCommands(rt);
  gx::registerCitySceneCommands(rt);
  OnFootCommands::registerAll(rt);
  EconomyCommands::registerAll(rt);
  DirectorCommands::registerAll(rt);
  PhoneCommands::registerAll(rt);
  CarCommands::registerAll(rt);
  PeopleCommands::registerAll(rt);
  TrafficCommands::registerAll(rt);
  StuntCommands::registerAll(rt);
  WeaponCommands::registerAll(rt);
  MissionCommands::registerAll(rt);
  defineScenes(rt.scenes());
}

void Game::boot() {
  // Both loops have added their renderer by now; the interface draws over its cameras.
  gx::UiSystem* ui = runtime_->system<gx::UiSystem>();
  if (auto* renderer = runtime_->system<gx::Renderer>()) {
    renderer->addOverlayPass([ui](glm::ivec2 viewport) { ui->drawOverlay(viewport); });
  }
  runtime_->scenes().loadNow(0);
}
