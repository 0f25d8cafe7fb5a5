#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Component.h"
#include "game/hud/GameClock.h"
#include "tests/support/OnFootFixture.h"

namespace {

using gx::test::OnFootFixture;

// A manager taken out of a game on foot, and a HUD action that calls into it.
struct Row {
  const char* manager;
  std::function<gx::Component*()> instance;
  std::function<void(OnFootFixture&)> act;
};

const Row kRows[] = {
    {"Bank", [] { return Bank::Instance.get(); }, [](OnFootFixture& f) { f.ui().UpdateMoneyText(); }},
    {"AudioManager", [] { return AudioManager::Instance.get(); }, [](OnFootFixture& f) { f.ui().DigitalButtonSound(); }},
    {"Inventory", [] { return Inventory::Instance.get(); }, [](OnFootFixture& f) { f.ui().BuyAmmo(); }},
    {"FxManager", [] { return FxManager::Instance.get(); },
     [](OnFootFixture& f) { GameClock::resume(f.rt(), f.ui()); }},
    {"GameManager", [] { return GameManager::Instance.get(); }, [](OnFootFixture& f) { f.ui().LookBack(false); }},
};

// Where the scene says it has the manager its absence is one error naming the manager and
// the call, however often the call comes; where it says nothing it is a quiet skip. Either
// way the game goes on.
TEST(MissingManager, OneErrorWhereTheSceneHasItAndSilenceWhereItSaysNothing) {
  for (const bool promised : {true, false}) {
    for (const Row& row : kRows) {
      SCOPED_TRACE(std::string(row.manager) + (promised ? " promised" : " not promised"));
      OnFootFixture f(false, promised);
      f.world().destroy(*row.instance());
      f.ctx.frames(1);
      ASSERT_EQ(row.instance(), nullptr);
      const double before = f.rt().time().time();
      for (int i = 0; i < 5; ++i) {
        row.act(f);
        f.ctx.frames(10);
      }
      const int named = f.ctx.log().count("error", std::string(row.manager) + " is missing", ".cpp:");
      EXPECT_EQ(named, promised ? 1 : 0) << gx::test::LogCapture::all();
      EXPECT_EQ(f.ctx.log().count("error", "is missing"), named) << "only the manager taken out";
      EXPECT_GT(f.rt().time().time(), before + 0.8);
    }
  }
}

}  // namespace
