#include "app/PlaytestBot.h"

#include <gtest/gtest.h>

#include "app/Game.h"
#include "engine/core/Runtime.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/engine/core/TempFolder.h"
#include "tests/engine/core/TestConfig.h"

namespace {

// The bot's counts come from the game's state, so a control that stopped answering a finger
// (a button covered, a tap too short, a screen size the layout does not fit) shows here as
// an action that never happened.
TEST(PlaytestBot, AFewMinutesOfPlayAchieveEverythingAPlayerDoes) {
  gx::test::LogCapture quiet;
  gx::test::TempFolder folder;
  gx::RuntimeConfig config = gx::test::testConfig(folder.path(), 5);
  config.headless = true;
  // The desktop host, whose video screen is the way back from a death.
  Game game(config, Game::Host::Desktop);
  game.boot();
  PlaytestBot bot(game.runtime(), 1.f / 30.f);
  const nlohmann::json report = bot.play(4.0);
  ASSERT_TRUE(report.contains("achieved")) << report.dump(2);
  for (const auto& [what, times] : report["achieved"].items()) EXPECT_GE(times.get<int>(), 1) << what;
  EXPECT_TRUE(bot.problems().empty()) << report.dump(2);
  EXPECT_GE(report["minutes"].get<double>(), 4.0);
}

}  // namespace
