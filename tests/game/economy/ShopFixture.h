/*
 * Sets up a playable on-foot game with a small shop and gives tests short access to its live
 * objects. The constructor adds the systems, defines the scenes, builds the first world by hand
 * and runs two frames. Scene 2 is made by the same buildScene, so after restart() differences come
 * from saved state and not from the layout.
 */
#pragma once

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/economy/GunId.h"
#include "game/economy/GunSave.h"
#include "game/economy/Property.h"
#include "game/economy/Inventory.h"
#include "game/economy/PropertyDealer.h"
#include "game/weapons/Shooter.h"
#include "game/weapons/Weapon.h"
#include "tests/support/OnFootFixture.h"

namespace gx::test {

// A game on foot with a small shop: a pistol the player owns, a shotgun (1500) and a rifle
// (3000) on the wall, and two properties (2000, 5000). Scene 2 builds the same again, so a
// restart reads back what was saved.
class ShopFixture {
 public:
  // Order matters: systems and scene definitions come first, then the managers are promised, and
  // only then are the objects built. The closing frames let the components start, so a test can
  // read ownership and labels at once.
  ShopFixture() {
    rt().addSystem<AnimationSystem>(rt());
    rt().addSystem<PhysicsWorld>(rt());
    rt().addSystem<UiSystem>(rt());
    rt().addSystem<AudioSystem>(rt(), AudioSystem::chooseBackend(true));
    rt().addSystem<FxSystem>(rt());
    rt().scenes().define(1, "menu", [](SceneBuild&) {});
    rt().scenes().define(2, "city", [](SceneBuild& b) {
      OnFootFixture::promiseManagers(b, false);
      b.step([](World& w) { buildScene(w); });
      OnFootScene::addTo(b);
    });
    OnFootFixture::promiseManagers(world().promised(), false);
    OnFootCommands::registerAll(rt());
    buildScene(world());
    OnFootScene::furnish(world());
    ctx.frames(2);
  }

  // Static because the definition of scene 2 calls it for a new world without holding on to the
  // fixture.
  static void buildScene(World& w) {
    OnFootFixture::buildFloorAndPlayer(w);
    int k = 0;
    for (auto [kind, price, owned] : {std::tuple{WeaponType::Pistol, 0, true}, {WeaponType::ShotGun, 1500, false},
                                      {WeaponType::Rifle, 3000, false}}) {
      Object& gun = w.create("Gun_" + std::to_string(k));
      gun.setTag("WPN");
      gun.transform().setPosition({static_cast<float>(k) * 2.f, 1.5f, 10.f});
      gun.add<BoxCollider>().setSize({1.2f, 0.4f, 0.2f});
      auto& tag = gun.add<GunId>();
      tag.price = price;
      tag.bought = owned;
      tag.weapon = kind;
      tag.label = w.create("Label", &gun).add<Text>();
      // The label starts with the price; tests look for SOLD in its place once the gun is owned.
      tag.label->text = std::to_string(price);
      ++k;
    }
    for (int price : {2000, 5000}) {
      Object& sign = w.create("Propt_" + std::to_string(price));
      sign.setTag("Propt");
      sign.transform().setPosition({-10.f, 1.5f, static_cast<float>(price) / 1000.f});
      sign.add<BoxCollider>();
      auto& dealer = sign.add<PropertyDealer>();
      dealer.price = price;
      dealer.lockObject = w.create("Lock_" + std::to_string(price));
    }
  }

  // These accessors go through the current Instance on each call, so they follow a scene reload.
  // Fetch a weapon or the balance again after restart() instead of keeping a reference across it.
  Runtime& rt() { return ctx.rt(); }
  World& world() { return ctx.world(); }
  Inventory& inventory() { return *Inventory::Instance; }
  UIManager& ui() { return *UIManager::Instance; }
  Weapon& weapon(size_t slot) { return *inventory().RealGuns.at(slot); }
  Shooter& shooter() { return *Shooter::of(GameManager::Instance->player.get()); }
  int32_t& money() { return Bank::Instance->MyMoney; }
  // Into the city again, as a revive or a new visit does.
  void restart() {
    rt().scenes().loadNow(2);
    ctx.frames(3);
  }
  // Looks the weapon up by type because selectWeapon takes a position in the shooter's list. Has
  // to return void for ASSERT_TRUE to compile, and a failed assertion ends only this helper, not
  // the test that called it.
  void select(WeaponType kind) {
    for (size_t i = 0; i < shooter().Guns.size(); ++i)
      if (shooter().Guns[i]->type == kind) {
        ASSERT_TRUE(shooter().selectWeapon(static_cast<int>(i)));
      }
    ctx.frames(2);
  }

  SceneTestContext ctx;
};

}  // namespace gx::test
