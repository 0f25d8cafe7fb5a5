#include <gtest/gtest.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "game/director/GameManager.h"
#include "game/economy/Bank.h"
#include "game/economy/Inventory.h"
#include "game/player/PlayerController.h"
#include "tests/support/CityRun.h"

namespace {

// The real city, headless: walk over a money pickup, then into a save point.
TEST(CityOnFoot, ThePlayerPicksUpMoneyAndSavesInTheRealCity) {
  gx::test::CityRun city;
  gx::Runtime& rt = city.runtime();
  auto run = [&](double seconds) { city.frames(static_cast<int>(seconds * 60.0 + 0.5)); };
  ASSERT_TRUE(GameManager::Instance);
  run(1.0);
  ASSERT_TRUE(Bank::Instance);
  const int before = Bank::Instance->MyMoney;

  gx::Object* cash = rt.world().findWithTag("Money");
  ASSERT_NE(cash, nullptr);
  const glm::vec3 at = cash->transform().position();
  ASSERT_TRUE(rt.console().execute(fmt::format("tp {} {} {}", at.x - 2.5f, at.y + 1.f, at.z)).ok);
  ASSERT_TRUE(rt.console().execute(fmt::format("face {} {} {}", at.x + 10.f, at.y + 1.7f, at.z)).ok);
  rt.input().setAxis("Vertical", 1.f);
  run(1.5);
  rt.input().setAxis("Vertical", 0.f);
  EXPECT_GE(Bank::Instance->MyMoney, before + 10);
  nlohmann::json state = rt.console().state();
  EXPECT_EQ(state["hud"]["moneyText"], fmt::format("{}$", Bank::Instance->MyMoney));
  EXPECT_EQ(state["hud"]["wantedText"], "0/5");

  gx::Object* save = rt.world().findWithTag("Save");
  ASSERT_NE(save, nullptr);
  const glm::vec3 s = save->transform().position();
  ASSERT_TRUE(rt.console().execute(fmt::format("tp {} {} {}", s.x, s.y + 1.f, s.z)).ok);
  run(0.5);
  EXPECT_GE(Inventory::Instance->savesRequested, 1);
  EXPECT_TRUE(GameManager::Instance->player->IsAlive);
}

}  // namespace
