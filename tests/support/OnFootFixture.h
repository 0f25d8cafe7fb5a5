#pragma once

#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fx/FxSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "game/director/DirectorHud.h"
#include "game/director/GameManager.h"
#include "game/director/Population.h"
#include "content/onfoot/OnFootScene.h"
#include "game/economy/AutoSave.h"
#include "game/economy/Bank.h"
#include "game/economy/Inventory.h"
#include "game/economy/MoneyDisplay.h"
#include "game/hud/OnFootCommands.h"
#include "game/hud/UIManager.h"
#include "game/phone/ITovo.h"
#include "game/player/Crowding.h"
#include "game/player/GameSave.h"
#include "game/player/Look.h"
#include "game/player/PlayerController.h"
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
#include "tests/support/SceneTestContext.h"

namespace gx::test {

// A small game on foot: a floor, the player standing on it and every manager of a game
// scene, as the city furnishes them. Scene 2 rebuilds the same, so restarts can be followed.
class OnFootFixture {
 public:
  // `promised` off: a half scene that says nothing of its managers, so a missing one stays quiet.
  explicit OnFootFixture(bool withBoot = false, bool promised = true) {
    rt().addSystem<AnimationSystem>(rt());
    physics_ = &rt().addSystem<PhysicsWorld>(rt());
    rt().addSystem<UiSystem>(rt());
    rt().addSystem<AudioSystem>(rt(), AudioSystem::chooseBackend(true));
    rt().addSystem<FxSystem>(rt());
    rt().scenes().define(1, "menu", [](SceneBuild&) {});
    rt().scenes().define(2, "city", [withBoot, promised](SceneBuild& b) {
      if (promised) promiseManagers(b, withBoot);
      b.step([](World& w) { buildFloorAndPlayer(w); });
      OnFootScene::addTo(b);
    });
    if (promised) promiseManagers(world().promised(), withBoot);
    if (withBoot) {
      Object& boot = world().create("Boot");
      boot.add<ProgressManager>();
      boot.add<Loader>();
      world().keepAcrossScenes(boot);
    }
    OnFootCommands::registerAll(rt());
    buildFloorAndPlayer(world());
    OnFootScene::furnish(world());
    ctx.frames(2);
  }

  // What the fixture builds: every manager the on-foot furnishing makes (and the slots they
  // plug into), and the boot scene's
  // two when asked for. The city's own (its scene object and its map) are not here.
  template <class Promises>
  static void promiseManagers(Promises& p, bool withBoot) {
    p.template promise<GameManager, UIManager, AudioManager, FxManager, AIManager, Bank, Inventory, AutoSave, ITovo>();
    p.template promise<PlayerHud, DirectorHud, MoneyDisplay, SlowMoDisplay, BackViewButton, GameSave, CarScene,
                       Crowding, PlayerScene, Population>();
    if (withBoot) p.template promise<ProgressManager, Loader>();
  }

  static Object& buildFloorAndPlayer(World& w) {
    Object& floor = w.create("Floor");
    floor.setTag("Ground");
    floor.transform().setPosition({0.f, -0.5f, 0.f});
    floor.add<BoxCollider>().setSize({200.f, 1.f, 200.f});
    Object& player = w.create("Player_FPSController");
    player.setTag("Player");
    player.transform().setPosition({0.f, 0.95f, 0.f});
    auto& motor = player.add<CharacterMotor>();
    motor.setHeight(1.8f);
    motor.setRadius(0.4f);
    Object& eyes = w.create("FirstPersonCharacter", &player);
    eyes.transform().setLocalPosition({0.f, 0.7f, 0.f});
    eyes.add<Camera>();
    return player;
  }

  Runtime& rt() { return ctx.rt(); }
  World& world() { return ctx.world(); }
  PhysicsWorld& physics() { return *physics_; }
  PlayerController& player() { return *GameManager::Instance->player; }
  UIManager& ui() { return *UIManager::Instance; }
  Look& look() { return *player().look; }
  // The host pays out the rewarded video it was asked for.
  void reward() { rt().postMessage("AndroidObj", "AdSuccessCallBack", "1"); }

  SceneTestContext ctx;

 private:
  PhysicsWorld* physics_ = nullptr;
};

}  // namespace gx::test
