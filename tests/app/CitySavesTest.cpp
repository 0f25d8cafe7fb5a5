#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/vehicle/Vehicle.h"
#include "game/economy/Bank.h"
#include "game/economy/Inventory.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/support/CityRun.h"

namespace {

// The real city: a gun and a house bought at the shop and a car kind kept in garage 2 come
// back on the next visit, through the save files and the stored preferences.
TEST(CitySaves, TheShopsBuysAndAGaragesCarComeBackNextVisit) {
  gx::test::LogCapture log;
  gx::test::CityRun run(5);
  gx::Runtime& rt = run.runtime();
  const auto command = [&](const std::string& line) {
    const gx::CommandResult r = rt.console().execute(line);
    ASSERT_TRUE(r.ok) << line << ": " << r.output;
  };
  command("ui tap TutorialClose");
  Bank::Instance->MyMoney = 20000;
  // The scene's opening notice takes the first touches.
  run.frames(30);
  command("buy gun 1");
  run.frames(2);
  command("buy property 2");
  run.frames(2);
  ASSERT_EQ(Bank::Instance->MyMoney, 20000 - 1500 - 10000);
  command("save");
  // Garage 2 held the first kind it placed; say a car of kind 5 was parked there instead.
  EXPECT_EQ(rt.prefs().getInt("GC2", -1), 0);
  rt.prefs().setInt("GC2", 5);

  rt.scenes().loadNow(2);
  run.frames(30);
  const nlohmann::json inv = rt.console().state()["inventory"];
  EXPECT_EQ(inv["guns"][1]["bought"], true);
  EXPECT_EQ(inv["realGuns"][1]["locked"], false);
  EXPECT_EQ(inv["dealers"][2]["bought"], true);
  EXPECT_EQ(Bank::Instance->MyMoney, 8500);
  ASSERT_EQ(inv["garages"].size(), 3u);
  gx::Object* garage = rt.world().find("Garage_2");
  ASSERT_NE(garage, nullptr);
  bool kindFive = false;
  for (const auto& root : rt.world().roots())
    // Out of the player's sight the car is switched off, but it stands there all the same.
    if (const auto* v = root->get<gx::Vehicle>(); v && v->id == 5)
      kindFive = kindFive || glm::distance(root->transform().position(), garage->transform().position()) < 4.f;
  EXPECT_TRUE(kindFive);
  for (const auto& g : inv["garages"])
    if (g["id"] == 2) {
      EXPECT_EQ(g["parkedCar"], 5);
    }
}

}  // namespace
