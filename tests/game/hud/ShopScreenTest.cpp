/*
 * Checks how the guns on a shop wall are unlocked: one for an advert at once, another by a
 * rewarded video when it pays. UnlockFixture assembles the runtime, places four guns, furnishes
 * the scene and opens the shop screen. A tap on a card then asks the host for an advert or video,
 * videoPays() sends the answer back, and the result is read from the inventory, the lock on the
 * card and the preferences. The slot number ties these together: slot 3 is guns[3], BtnBuy3 and
 * WeaponUnlock3.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/economy/GunId.h"
#include "game/economy/Inventory.h"
#include "game/weapons/Shooter.h"
#include "game/weapons/Weapon.h"
#include "tests/support/OnFootFixture.h"

namespace {

using namespace gx;

// A game on foot whose shop wall holds the city's four guns in the city's order: the
// pistol the player owns, then the shotgun, the rifle and the launcher.
class UnlockFixture {
 public:
  UnlockFixture() {
    rt().addSystem<AnimationSystem>(rt());
    rt().addSystem<PhysicsWorld>(rt());
    rt().addSystem<UiSystem>(rt());
    rt().addSystem<AudioSystem>(rt(), AudioSystem::chooseBackend(true));
    rt().addSystem<FxSystem>(rt());
    test::OnFootFixture::promiseManagers(world().promised(), false);
    OnFootCommands::registerAll(rt());
    test::OnFootFixture::buildFloorAndPlayer(world());
    int slot = 0;
    for (WeaponType kind : {WeaponType::Pistol, WeaponType::ShotGun, WeaponType::Rifle, WeaponType::launcher}) {
      Object& gun = world().create("Gun_" + std::to_string(slot));
      gun.setTag("WPN");
      auto& tag = gun.add<GunId>();
      // Prices run 0, 1000, 2000, 3000, and slot 0 alone is bought, which leaves three guns to
      // unlock.
      tag.price = 1000 * slot;
      tag.bought = slot == 0;
      tag.weapon = kind;
      // The launcher hangs in front of the player's eyes; the rest out of the way.
      if (kind == WeaponType::launcher) {
        // Eye height, 4 m ahead, with a collider for the look probe to hit. The others stand at x
        // = 8, 10 and 12 and get no collider.
        gun.transform().setPosition({0.f, 1.65f, 4.f});
        gun.add<BoxCollider>().setSize({1.2f, 0.4f, 0.2f});
      } else {
        gun.transform().setPosition({8.f + 2.f * static_cast<float>(slot), 1.65f, 0.f});
      }
      ++slot;
    }
    OnFootScene::furnish(world());
    ctx.frames(2);
    UIManager::Instance->Tutorial->setActive(false);
    ctx.simulate(0.2);  // the look probe finds the launcher: the buy button and the shop's beside it
    ctx.tap("shopBtn");
  }

  Runtime& rt() { return ctx.rt(); }
  World& world() { return ctx.world(); }
  Inventory& inventory() { return *Inventory::Instance; }
  // An unlock has two halves: the gun on the wall is marked as bought and the player's weapon is
  // no longer locked. Both lists are read at the same index, so they have to keep the same order.
  bool unlocked(size_t slot) { return inventory().guns[slot]->bought && !inventory().RealGuns[slot]->IsLocked; }
  bool lockShown(size_t slot) { return world().findAny("xBtnBuy" + std::to_string(slot))->activeSelf(); }
  // The message is the same whatever the video was for; what it pays for depends on the request
  // made before it.
  void videoPays() {
    rt().postMessage("AndroidObj", "AdSuccessCallBack", "1");
    ctx.frames(2);
  }

  test::SceneTestContext ctx;
};

TEST(ShopUnlock, TheShopScreenOpensFromBesideTheBuyButtonWithACardPerGun) {
  UnlockFixture f;
  ASSERT_TRUE(UIManager::shown(UIManager::Instance->shopPanel));
  for (size_t slot = 0; slot < 4; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(UIManager::shown(UIManager::Element(*f.world().findAny("BtnBuy" + std::to_string(slot)))), slot != 0)
        << "an owned gun has nothing to unlock";
  }
  EXPECT_TRUE(f.ctx.tap("ShopClose"));
  EXPECT_FALSE(UIManager::shown(UIManager::Instance->shopPanel));
}

TEST(ShopUnlock, AnAdvertUnlocksAtOnceAndAVideoOnlyWhenItPaysForWhatWasAsked) {
  UnlockFixture f;
  const int videos = f.ctx.hostCalls("GameVideo1");
  ASSERT_TRUE(f.ctx.tap("BtnBuy3"));
  EXPECT_EQ(f.ctx.hostCalls("GameVideo1"), videos + 1) << "the launcher asks for a rewarded video";
  EXPECT_FALSE(f.unlocked(3));
  // Before the video pays, the shotgun is unlocked for an advert alone.
  const int adverts = f.ctx.hostCalls("ChaPing");
  ASSERT_TRUE(f.ctx.tap("BtnBuy1"));
  EXPECT_EQ(f.ctx.hostCalls("ChaPing"), adverts + 1);
  EXPECT_TRUE(f.unlocked(1));
  EXPECT_FALSE(f.lockShown(1));
  EXPECT_EQ(f.rt().prefs().getInt("WeaponUnlock1"), 1);
  EXPECT_FALSE(f.unlocked(3));
  // Slot 1 was tapped last, so the payment must go to the remembered request for slot 3 and not to
  // the latest tap.
  f.videoPays();
  EXPECT_TRUE(f.unlocked(3)) << "the video pays for the gun it was asked for";
  EXPECT_FALSE(f.lockShown(3));
  EXPECT_FALSE(f.unlocked(2));
  EXPECT_EQ(f.rt().prefs().getInt("WeaponUnlock3"), 1);
}

TEST(ShopUnlock, ASkippedVideoUnlocksNothingAndAnUnlockedIdNeedsNoVideo) {
  UnlockFixture f;
  ASSERT_TRUE(f.ctx.tap("BtnBuy3"));
  f.ctx.simulate(6.0);  // the player skipped: no reward comes
  EXPECT_FALSE(f.unlocked(3));
  EXPECT_TRUE(f.lockShown(3));

  UnlockFixture again;
  // Set after the shop has opened with the gun still locked, so the tap has to find the stored
  // unlock and skip the video.
  again.rt().prefs().setInt("WeaponUnlock3", 1);
  const int videos = again.ctx.hostCalls("GameVideo1");
  ASSERT_TRUE(again.ctx.tap("BtnBuy3"));
  EXPECT_EQ(again.ctx.hostCalls("GameVideo1"), videos);
  EXPECT_TRUE(again.unlocked(3));
}

TEST(ShopUnlock, TheAmmunitionVideoBuysRoundsWhenItPays) {
  UnlockFixture f;
  Weapon& gun = *Shooter::of(GameManager::Instance->player.get())->Guns[static_cast<size_t>(WeaponType::Pistol)];
  Shooter::of(GameManager::Instance->player.get())->CurrentGun = gun;
  // Spare and loaded rounds are added up, so a reload between the two readings cannot change the
  // result.
  const int before = gun.ammo + gun.loadedBullets;
  ASSERT_TRUE(f.ctx.tap("AmmoVideoButton"));
  EXPECT_EQ(gun.ammo + gun.loadedBullets, before);
  f.videoPays();
  EXPECT_EQ(gun.ammo + gun.loadedBullets, before + gun.shopAmmo);
}

}  // namespace
