/*
 * Boots the desktop game in a temporary folder, lets the bot play, and then compares two views of
 * the managers: what the world promised and what each static Instance holds. The promise record
 * also keeps the managers that were asked for in vain during play, and the log is searched for the
 * matching error. All three have to agree for the test to pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeindex>

#include "app/Game.h"
#include "app/PlaytestBot.h"
#include "content/cityscene/CityScene.h"
#include "engine/core/PromisedManagers.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "game/director/DirectorHud.h"
#include "game/director/GameManager.h"
#include "game/director/Population.h"
#include "game/economy/AutoSave.h"
#include "game/economy/Bank.h"
#include "game/economy/Inventory.h"
#include "game/economy/MoneyDisplay.h"
#include "game/hud/CityMap.h"
#include "game/hud/UIManager.h"
#include "game/phone/ITovo.h"
#include "game/player/Crowding.h"
#include "game/player/GameSave.h"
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
#include "tests/engine/core/LogCapture.h"
#include "tests/engine/core/TempFolder.h"

namespace {

// One row of the table checked below, with the type erased to a type_index so that unrelated
// managers fit in one list.
struct Manager {
  std::type_index type;
  bool present;
};

// Reads Instance at the moment of the call, so a row is a snapshot and not a live view.
template <class T>
Manager manager() {
  return {typeid(T), static_cast<bool>(T::Instance)};
}

// The real city says it has every manager and slot, has every one, and a minute of play (dying and
// coming back included, which rebuilds the city) finds none of them missing.
TEST(CityManagers, TheCityHasEveryManagerItPromisesAndAPlayedMinuteFindsNoneMissing) {
  gx::test::LogCapture log;
  gx::test::TempFolder folder;
  gx::RuntimeConfig config;
  config.dataDir = folder.path();
  // A fixed seed, so the bot starts from the same configuration on each run.
  config.seed = 7;
  config.logToFile = false;
  Game game(config, Game::Host::Desktop);
  game.boot();
  PlaytestBot bot(game.runtime(), 1.f / 30.f);
  const nlohmann::json report = bot.play(1.0);
  // The list below belongs to the city, so a run that ended in another scene stops here with the
  // bot's report instead of failing on every row.
  ASSERT_EQ(game.runtime().scenes().current(), 2) << report.dump(2);
  const gx::PromisedManagers& promised = game.runtime().world().promised();
  // Built after the play, so the rows describe the city as it stands at the end, after any rebuild
  // on the way.
  for (const Manager& m : {manager<gx::CityScene>(), manager<CityMap>(), manager<GameManager>(), manager<UIManager>(),
                           manager<AudioManager>(), manager<FxManager>(), manager<AIManager>(), manager<Bank>(),
                           manager<Inventory>(), manager<AutoSave>(), manager<ITovo>(), manager<ProgressManager>(),
                           manager<Loader>(), manager<PlayerHud>(), manager<DirectorHud>(), manager<MoneyDisplay>(),
                           manager<SlowMoDisplay>(), manager<BackViewButton>(), manager<GameSave>(),
                           manager<CarScene>(), manager<Crowding>(), manager<PlayerScene>(),
                           manager<Population>()}) {
    // Names the manager in a failure, since both checks below read the same for every row.
    SCOPED_TRACE(gx::PromisedManagers::nameOf(m.type));
    EXPECT_TRUE(promised.promises(m.type));
    EXPECT_TRUE(m.present);
  }
  // Joined into one text so that a failure lists every missing manager at once.
  std::string seen;
  for (const std::string& r : promised.reported()) seen += r + "\n";
  EXPECT_TRUE(promised.reported().empty()) << seen;
  EXPECT_EQ(log.count("error", "is missing from a scene"), 0) << log.all();
}

}  // namespace
