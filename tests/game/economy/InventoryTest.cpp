/*
 * Checks that ownership, ammunition and money survive a save followed by a scene reload, and that
 * purchases charge and refuse correctly. Most tests build a ShopFixture, change the live objects
 * behind it, save, call restart() and read the objects again; the revival test goes through a
 * death and a rewarded video instead. What SaveGameAll wrote is the only state meant to cross the
 * reload, apart from counters kept in prefs. Values are therefore read through the fixture again
 * after each restart. Log counts stand in for outcomes the objects themselves do not show.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "engine/core/AtomicFile.h"
#include "engine/save/RecordReader.h"
#include "engine/save/SaveFile.h"
#include "game/economy/Money.h"
#include "game/player/Grabber.h"
#include "tests/game/economy/ShopFixture.h"

namespace {

using gx::test::ShopFixture;

// Asks the inventory for the path, so a test that plants or reads a file uses the same place the
// game does.
std::filesystem::path file(ShopFixture& f, const char* name) { return f.inventory().path(name); }

// Sets the grabber's target directly instead of aiming the player. BuyProperty acts on that
// target, so the tests call it straight afterwards with no frame run in between.
void lookAt(ShopFixture& f, const std::string& name) { f.ui().grabber->inView = f.world().find(name); }

// With nothing saved, the flags built into the scene decide: gun 0 is owned, gun 1 is not. The
// fixture gives both signs a collider, so the missing one on Gun_0 shows that start-up takes it
// off an owned gun.
TEST(Inventory, FirstRunKeepsTheScenesOwnershipAndSaysSo) {
  ShopFixture f;
  EXPECT_EQ(f.ctx.log().count("info", "No save game for Property found"), 1);
  EXPECT_FALSE(f.weapon(0).IsLocked);
  EXPECT_TRUE(f.weapon(1).IsLocked);
  EXPECT_EQ(f.inventory().gunText[0]->text, "SOLD");
  EXPECT_EQ(f.world().find("Gun_0")->get<gx::BoxCollider>(), nullptr);
  EXPECT_NE(f.world().find("Gun_1")->get<gx::BoxCollider>(), nullptr);
  EXPECT_EQ(f.money(), 100);
}

TEST(Inventory, AGunAHouseAndTheBalanceComeBackAfterASaveOnly) {
  ShopFixture f;
  f.money() = 5000;
  f.inventory().BuyGun(*f.inventory().guns[1]);
  lookAt(f, "Propt_2000");
  f.inventory().BuyProperty();
  // 5000 less 1500 for the shotgun and 2000 for the property leaves 1500.
  EXPECT_EQ(f.money(), 1500);
  EXPECT_EQ(f.ui().moneyText->text, "1500$");
  f.inventory().SaveGameAll();

  f.restart();
  EXPECT_EQ(f.money(), 1500);
  EXPECT_TRUE(f.inventory().guns[1]->bought);
  EXPECT_FALSE(f.weapon(1).IsLocked);
  EXPECT_EQ(f.inventory().gunText[1]->text, "SOLD");
  EXPECT_TRUE(f.inventory().Dealers[0]->bought);
  EXPECT_FALSE(f.world().findAny("Propt_2000")->activeSelf());
  EXPECT_FALSE(f.world().findAny("Lock_2000")->activeSelf());
  EXPECT_EQ(f.ctx.log().count("info", "loading: 0 True"), 1);
  EXPECT_EQ(f.ctx.log().count("info", "loading: 1 False"), 1);

  // The dealer put away at the start still has its flag saved; a purchase never saved is gone.
  f.money() = 9000;
  f.inventory().BuyGun(*f.inventory().guns[2]);
  // Only the property is saved here. Buying the rifle took 3000 from 9000, but neither the gun nor
  // the 6000 left reaches a file, so the restart returns to the 1500 saved earlier.
  f.inventory().SaveProperty();
  f.restart();
  EXPECT_TRUE(f.inventory().Dealers[0]->bought);
  EXPECT_FALSE(f.inventory().guns[2]->bought);
  EXPECT_EQ(f.money(), 1500);
}

// A loaded gun gets one magazine on top of its saved rounds, and saving an unheld gun must leave
// that extra out again. With 30 rounds saved, each visit shows 30 + mag; if the extra were saved
// too, the second visit would show 30 + 2 * mag. Selecting the pistol settles it: mag rounds
// loaded, 30 - mag in reserve, 30 together.
TEST(Inventory, SavedRoundsComeBackAndAnUnheldGunDoesNotGrow) {
  ShopFixture f;
  f.select(WeaponType::Pistol);
  Weapon& pistol = f.weapon(0);
  const int mag = pistol.magSize;
  pistol.loadedBullets = mag;
  pistol.ammo = 30 - mag;
  f.inventory().SaveGameAll();
  for (int visit = 0; visit < 3; ++visit) {
    f.restart();
    EXPECT_EQ(f.weapon(0).ammo, 30 + mag) << visit;
    EXPECT_EQ(f.weapon(0).loadedBullets, 0) << visit;
    f.inventory().SaveGameAll();
  }
  f.select(WeaponType::Pistol);
  EXPECT_EQ(f.weapon(0).loadedBullets, mag);
  EXPECT_EQ(f.weapon(0).ammo + f.weapon(0).loadedBullets, 30);
}

TEST(Inventory, SavedAmmunitionReadsSaneWhateverTheFileSays) {
  ShopFixture f;
  const int mag = f.weapon(0).magSize;
  // A negative count is read as zero, so -5 gives just the one added magazine. Adding a magazine
  // to INT32_MAX would overflow, so the sum stops at INT32_MAX.
  for (auto [saved, loaded] : {std::pair{-5, mag}, {INT32_MAX, INT32_MAX}}) {
    GunSave g;
    g.boughtGuns[0] = true;
    g.ammo[0] = saved;
    gx::save::SaveFile::write(file(f, GunSave::kFile), g.toRecord());
    f.restart();
    EXPECT_EQ(f.weapon(0).ammo, loaded) << saved;
  }
}

TEST(Inventory, ADamagedOrForeignFileIsSetAsideAndTheOthersStillLoad) {
  // The first case is bytes that do not decode, the second a well-formed record of the wrong kind.
  // Both must end alike: the file is renamed with .damaged, one error is logged, the balance still
  // loads, and the pistol stays unlocked as the scene has it.
  for (const char* which : {"garbage", "foreign"}) {
    ShopFixture f;
    f.money() = 777;
    f.inventory().SaveGameAll();
    const auto guns = file(f, GunSave::kFile);
    if (std::string(which) == "garbage") {
      // The length is passed explicitly because the text starts with a zero byte, which would
      // otherwise end it at once.
      ASSERT_TRUE(gx::writeFileAtomically(guns, std::string("\0\1\0\0\0\xff", 6)));
    } else {
      ASSERT_TRUE(gx::save::SaveFile::write(guns, Money{}.toRecord()));
    }
    f.restart();
    EXPECT_EQ(f.money(), 777) << which;
    EXPECT_FALSE(std::filesystem::exists(guns)) << which;
    EXPECT_TRUE(std::filesystem::exists(guns.string() + ".damaged")) << which;
    EXPECT_EQ(f.ctx.log().count("error", "GunSave.zarnu is damaged"), 1) << which;
    EXPECT_FALSE(f.weapon(0).IsLocked) << which;
  }
}

TEST(Inventory, SavingTwiceWithoutChangesGivesIdenticalFiles) {
  ShopFixture f;
  f.inventory().SaveGameAll();
  std::vector<std::string> first;
  for (const char* name : {GunSave::kFile, Money::kFile, Property::kFile})
    first.push_back(gx::readWholeFile(file(f, name)).value_or(""));
  f.inventory().SaveGameAll();
  size_t k = 0;
  // The fallback differs from the one used in the first round, so a file that could not be read
  // either time fails here instead of comparing equal.
  for (const char* name : {GunSave::kFile, Money::kFile, Property::kFile})
    EXPECT_EQ(gx::readWholeFile(file(f, name)).value_or("?"), first[k++]) << name;
  // A shop of three guns still writes the fifteen entries every gun file has.
  std::string error;
  // GunSave::kFile comes first in the name list, so first[0] holds the gun file.
  const auto record = gx::save::RecordReader::decode(first[0], error);
  ASSERT_TRUE(record) << error;
  EXPECT_EQ(record->member("boughtGuns")->values, (std::vector<int32_t>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(record->member("ammo")->values.size(), 15u);
}

TEST(Shop, AGunCostsItsPriceAndNoMore) {
  struct Case {
    int32_t balance;
    bool bought;
  };
  // The two balances sit on either side of the limit: exactly the price buys and leaves 0, one
  // less buys nothing and leaves the balance alone.
  for (const Case c : {Case{100, true}, Case{99, false}}) {
    ShopFixture f;
    GunId& shotgun = *f.inventory().guns[1];
    shotgun.price = 100;
    f.money() = c.balance;
    f.inventory().BuyGun(shotgun);
    EXPECT_EQ(shotgun.bought, c.bought) << c.balance;
    EXPECT_EQ(f.weapon(1).IsLocked, !c.bought) << c.balance;
    EXPECT_EQ(f.money(), c.bought ? 0 : c.balance);
    EXPECT_EQ(f.ctx.log().count("info", "Not Enough Money"), c.bought ? 0 : 1);
    EXPECT_EQ(f.ctx.log().count("info", "Buying Gun: Gun_1"), c.bought ? 1 : 0);
  }
}

// The stray tag is a real GunId with money to spare, but it is not among the inventory's guns, so
// neither its flag nor the balance may change.
TEST(Shop, ATagNotOnTheListBuysNothing) {
  ShopFixture f;
  f.money() = 5000;
  auto& stray = f.world().create("Stray").add<GunId>();
  stray.bought = false;
  f.inventory().BuyGun(stray);
  EXPECT_FALSE(stray.bought);
  EXPECT_EQ(f.money(), 5000);
}

TEST(Shop, AmmunitionOnCreditShowsTheNewBalanceAndNeverWraps) {
  struct Case {
    int32_t balance, after;
  };
  // The purchase costs 50, so 30 becomes -20: ammunition may push the balance below zero, unlike a
  // gun. From INT32_MIN + 10 the same 50 would wrap round to a large positive balance, so it stops
  // at INT32_MIN.
  for (const Case c : {Case{30, -20}, Case{INT32_MIN + 10, INT32_MIN}}) {
    ShopFixture f;
    f.select(WeaponType::Pistol);
    Weapon& pistol = f.weapon(0);
    pistol.shopAmmo = 12;
    // Both counts start at zero so that the 12 rounds found afterwards can only come from this
    // purchase.
    pistol.loadedBullets = 0;
    pistol.ammo = 0;
    f.money() = c.balance;
    f.inventory().BuyAmmo();
    EXPECT_EQ(f.money(), c.after);
    EXPECT_EQ(f.ui().moneyText->text, std::to_string(c.after) + "$");
    // An empty magazine fills at once from what was bought.
    EXPECT_EQ(pistol.loadedBullets + pistol.ammo, 12);
    EXPECT_GT(pistol.loadedBullets, 0);
  }
}

// Each condition fails once on its own: first one dollar short with the sign in view, then enough
// money with a gun in view. Only the third try meets both, and it takes exactly 2000.
TEST(Shop, APropertyNeedsItsPriceAndTheSignInView) {
  ShopFixture f;
  f.money() = 1999;
  lookAt(f, "Propt_2000");
  f.inventory().BuyProperty();
  EXPECT_FALSE(f.inventory().Dealers[0]->bought);
  f.money() = 2000;
  lookAt(f, "Gun_1");
  f.inventory().BuyProperty();
  EXPECT_EQ(f.money(), 2000);
  lookAt(f, "Propt_2000");
  f.inventory().BuyProperty();
  EXPECT_TRUE(f.inventory().Dealers[0]->bought);
  EXPECT_EQ(f.money(), 0);
}

TEST(Shop, TheVideoUnlockGivesTheWeaponAskedFor) {
  ShopFixture f;
  // The object to hide is found by name, an x followed by the second argument of RequestUnlock, so
  // it has to exist before the unlock is carried out.
  gx::Object& cross = f.world().create("xBuyShotgun");
  f.inventory().RequestUnlock("1", "BuyShotgun");
  // RequestUnlock notes what is wanted and BuyBack hands it over, so the two go in this order. The
  // balance stays at the starting 100 because the video pays.
  f.inventory().BuyBack();
  EXPECT_TRUE(f.inventory().guns[1]->bought);
  EXPECT_FALSE(f.weapon(1).IsLocked);
  EXPECT_FALSE(cross.activeSelf());
  EXPECT_EQ(f.rt().prefs().getInt("WeaponUnlock1", 0), 1);
  EXPECT_EQ(f.money(), 100);
  f.inventory().RequestUnlock("99", "BuyNothing");
  f.inventory().BuyBack();
  EXPECT_EQ(f.ctx.log().count("warn", "no shop slot"), 1);
}

}  // namespace

namespace {

TEST(Inventory, GrenadesKeepTheirCountInTheHandAndInABagNeverOpened) {
  ShopFixture f;
  // The count lives in prefs, not in the gun file. The later reads use a default of 6, so a lost
  // key would show as 6 and not pass for the expected 4.
  f.rt().prefs().setInt("NADE", 4);
  f.restart();
  f.inventory().SaveGameAll();
  EXPECT_EQ(f.rt().prefs().getInt("NADE", 6), 4) << "never taken out";
  f.select(WeaponType::Grenade);
  f.inventory().SaveGameAll();
  EXPECT_EQ(f.rt().prefs().getInt("NADE", 6), 4) << "one of them in the hand";
  f.restart();
  f.select(WeaponType::Grenade);
  f.inventory().SaveGameAll();
  EXPECT_EQ(f.rt().prefs().getInt("NADE", 6), 4) << "and again the next visit";
}

}  // namespace

namespace {

// Revived after a rewarded video: the city is loaded again from the save made just before.
TEST(Inventory, ARevivalKeepsTheBalanceItSaved) {
  gx::test::OnFootFixture f(true);
  Bank::Instance->MyMoney = 50100;
  f.player().TakeDamage(200);
  f.player().ReStartVedio();
  f.reward();
  f.ctx.simulate(1.5);
  // Stops the test here if the reload did not happen, since an untouched scene would still hold
  // 50100 and prove nothing about the save.
  ASSERT_EQ(f.rt().scenes().current(), 2);
  EXPECT_TRUE(f.player().IsAlive);
  EXPECT_EQ(Bank::Instance->MyMoney, 50100);
}

}  // namespace
