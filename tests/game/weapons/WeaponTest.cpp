/*
 * Tests a weapon's magazine, reload and shot effects in a small scene. Except in the shot effects
 * test, the weapon sits on an inactive holder, so its fields can be set first; the test then calls
 * its methods directly or activates the holder and runs a frame, which makes an empty weapon load.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/weapons/Weapon.h"
#include "tests/support/SceneTestContext.h"

namespace {

struct Mag {
  int loaded, ammo;
};

// The holder is switched off before the weapon is added, so activation cannot load the magazine
// until the test has set ammo, type and size.
gx::Object& inactiveHolder(gx::World& w) {
  gx::Object& o = w.create("Gun");
  o.setActive(false);
  return o;
}

TEST(WeaponMagazine, IsSetFromTheReserveNotToppedUp) {
  struct Case {
    const char* name;
    Mag before;
    int magSize;
    Mag after;
    const char* counter;
  };
  // With 3 loaded and 20 in reserve, a load of 6 takes the full 6 and leaves 14, not 17: the 3 old
  // rounds are lost. A reserve smaller than the magazine goes in whole, so 4 gives 4/0.
  const Case cases[] = {
      {"short reserve", {0, 4}, 6, {4, 0}, "4/0"},
      {"partly loaded", {3, 20}, 6, {6, 14}, "6/14"},
      {"nothing left", {0, 0}, 6, {0, 0}, "0/0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gx::test::SceneTestContext ctx;
    auto& gun = inactiveHolder(ctx.world()).add<Weapon>();
    gun.loadedBullets = c.before.loaded;
    gun.ammo = c.before.ammo;
    gun.magSize = c.magSize;
    gun.LoadMagazine();
    EXPECT_EQ(gun.loadedBullets, c.after.loaded);
    EXPECT_EQ(gun.ammo, c.after.ammo);
    EXPECT_EQ(gun.counterText(), c.counter);
    EXPECT_TRUE(gun.CanShoot);
  }
}

TEST(WeaponMagazine, FirstActivationOfAnEmptyWeaponLoadsTwice) {
  gx::test::SceneTestContext ctx;
  gx::Object& holder = inactiveHolder(ctx.world());
  auto& gun = holder.add<Weapon>();
  gun.ammo = 20;
  holder.setActive(true);
  ctx.frames(1);
  EXPECT_EQ(gun.loadedBullets, 6);
  // Each load takes a full magazine from the reserve and overwrites the last one: 20 - 6 - 6 = 8,
  // with 6 loaded.
  EXPECT_EQ(gun.ammo, 8);
  // Later activations find the magazine loaded and leave it.
  holder.setActive(false);
  holder.setActive(true);
  ctx.frames(1);
  EXPECT_EQ(gun.ammo, 8);
}

TEST(WeaponMagazine, GrenadeReserveComesFromTheStoredCountOrSix) {
  // Here -1 means that no count is stored, so the default applies.
  for (int stored : {-1, 2}) {
    gx::test::SceneTestContext ctx;
    if (stored >= 0) ctx.rt().prefs().setInt("NADE", stored);
    gx::Object& holder = inactiveHolder(ctx.world());
    auto& gun = holder.add<Weapon>();
    gun.type = WeaponType::Grenade;
    gun.magSize = 1;
    holder.setActive(true);
    ctx.frames(1);
    const int reserve = stored >= 0 ? stored : Weapon::kDefaultGrenades;
    // The sum is compared, so no grenade may vanish while loading: a stored 2 ends as one loaded
    // and one in reserve.
    EXPECT_EQ(gun.loadedBullets + gun.ammo, reserve);
    EXPECT_EQ(gun.loadedBullets, 1);
  }
}

TEST(WeaponReload, StartsTheAnimationOnlyWithReserveAndTheHandNeverRunsDry) {
  gx::test::SceneTestContext ctx;
  auto& gun = inactiveHolder(ctx.world()).add<Weapon>();
  gun.CanShoot = true;
  gun.ammo = 0;
  gun.Reload();
  EXPECT_TRUE(gun.CanShoot) << "no reserve: the weapon stays ready and simply does not fire";
  gun.ammo = 5;
  gun.Reload();
  EXPECT_FALSE(gun.CanShoot);

  auto& hand = inactiveHolder(ctx.world()).add<Weapon>();
  hand.type = WeaponType::Hand;
  hand.loadedBullets = 1;
  hand.ShootGunFx();
  EXPECT_EQ(hand.loadedBullets, 1);
  EXPECT_EQ(hand.counterText(), "无限制  ");
}

TEST(WeaponFx, ShotSpendsARoundAndTheFlashGoesOutWithANewRoll) {
  gx::test::SceneTestContext ctx;
  gx::Object& holder = ctx.world().create("Gun");
  auto& gun = holder.add<Weapon>();
  gun.muzzle = ctx.world().create("Muzzle", &holder);
  gun.muzzle->setActive(false);
  ctx.frames(1);
  // Read after the first frame, because activation has filled the magazine by then.
  const int before = gun.loadedBullets;
  gun.ShootGunFx();
  EXPECT_EQ(gun.loadedBullets, before - 1);
  EXPECT_TRUE(gun.muzzle->activeSelf());
  ctx.simulate(Weapon::kFlashSeconds + 0.02);
  EXPECT_FALSE(gun.muzzle->activeSelf());
  // The new roll turns the flash about the barrel only: it still points down it.
  for (int shot = 0; shot < 8; ++shot) {
    gun.ShootGunFx();
    ctx.simulate(Weapon::kFlashSeconds + 0.02);
    // Both are unit vectors, so a dot product of 1 means the same direction. Several shots are
    // tried because a single roll could happen to hide a tilt.
    EXPECT_NEAR(glm::dot(gun.muzzle->transform().forward(), holder.transform().forward()), 1.f, 1e-4f) << shot;
  }
}

}  // namespace
