/*
 * Checks when the game saves by itself: after an interval of play, on going to the background and
 * on quitting, but only with the AUTOSAVE preference on and the player alive. A balance is
 * changed, something happens, and a restart shows whether the change was kept.
 */
#include <gtest/gtest.h>

#include "engine/core/Prefs.h"
#include "game/economy/AutoSave.h"
#include "game/economy/Bank.h"
#include "game/player/PlayerController.h"
#include "tests/game/economy/ShopFixture.h"

namespace {

using gx::test::ShopFixture;

// What the next visit of the city finds, after the balance was changed to `money` and `play`
// ran; nothing else saves in between.
int balanceNextVisit(ShopFixture& f, int money, const std::function<void()>& play) {
  // The restart goes back to the last save, so an unsaved change is lost and the earlier balance
  // returns.
  f.money() = money;
  play();
  f.restart();
  return f.money();
}

TEST(AutoSave, OnItKeepsProgressEveryFewMinutesOfPlayInTheBackgroundAndOnQuitting) {
  ShopFixture f;
  f.rt().prefs().setInt("AUTOSAVE", 1);
  EXPECT_EQ(balanceNextVisit(f, 4321, [&] { f.ctx.simulate(AutoSave::kInterval + 1.0); }), 4321);
  // The steps build on one another: 555 is never saved, so the 4321 kept by the step before comes
  // back.
  EXPECT_EQ(balanceNextVisit(f, 555, [&] { f.ctx.simulate(AutoSave::kInterval * 0.5); }), 4321)
      << "not before the minutes are up";
  EXPECT_EQ(balanceNextVisit(f, 666,
                             [&] {
                               f.rt().device().inBackground = true;
                               f.ctx.frames(1);
                             }),
            666)
      << "a phone may end the app in the background without warning";
  // Brought back to the foreground, so that the next save can be credited to the quit hooks alone.
  f.rt().device().inBackground = false;
  EXPECT_EQ(balanceNextVisit(f, 777, [&] { f.rt().runQuitHooks(); }), 777)
      << "quitting saves while the bank and the weapons are still there";
}

TEST(AutoSave, OffAsTheGameHasItAndNeverForADeadPlayer) {
  ShopFixture f;
  // A deliberate save gives a known balance to fall back to. The preference is left unset, and all
  // three occasions for a save are then tried in one go.
  f.inventory().SaveGameAll();
  const int saved = f.money();
  EXPECT_EQ(balanceNextVisit(f, 1234,
                             [&] {
                               f.ctx.simulate(AutoSave::kInterval + 1.0);
                               f.rt().device().inBackground = true;
                               f.ctx.frames(1);
                               f.rt().runQuitHooks();
                             }),
            saved)
      << "saves happen at save points unless the player asked for more";
  f.rt().device().inBackground = false;

  f.rt().prefs().setInt("AUTOSAVE", 1);
  EXPECT_EQ(balanceNextVisit(f, 2468,
                             [&] {
                               // Only the flag is changed, so no death sequence runs that might
                               // alter the money itself.
                               f.world().findWithTag("Player")->get<PlayerController>()->IsAlive = false;
                               f.ctx.simulate(AutoSave::kInterval + 1.0);
                             }),
            saved)
      << "what a dead player keeps is for the revival to decide";
}

}  // namespace
