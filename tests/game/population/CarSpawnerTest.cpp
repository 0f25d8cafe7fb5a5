/*
 * Checks what a CarSpawner leaves behind: a car or none, driving or parked, and in every case no
 * spawner. Street holds the car template and the manager, and a test creates spawners, runs two
 * frames and then counts the cars among the world's root objects. Cars that were given a target
 * are also expected in the manager's aiCars.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/vehicle/AiFollower.h"
#include "game/population/AIManager.h"
#include "game/population/CarSpawner.h"
#include "tests/support/SceneTestContext.h"

namespace {

struct Street {
  Street() {
    gx::World& w = ctx.world();
    car = &w.createTemplate("Car");
    car->add<gx::AiFollower>();
    w.promised().promise<AIManager>();
    ai = &w.create("GameManager").add<AIManager>();
  }
  gx::Object& spawner(int chance, bool withTarget, glm::vec3 at = {10.f, 0.f, 5.f}) {
    gx::Object& spot = ctx.world().create("CarSpawn");
    spot.transform().setPosition(at);
    spot.transform().setEulerAngles({0.f, 90.f, 0.f});
    auto& s = spot.add<CarSpawner>();
    s.cars = {*car};
    s.spawnChance = chance;
    if (withTarget) {
      // The target is a child of the spawner, which is soon gone, so the destination given to the
      // driver has to outlast both.
      gx::Object& target = ctx.world().create("Target", &spot);
      target.transform().setPosition({50.f, 0.f, 5.f});
      s.aiTarget = target;
    }
    return spot;
  }
  // Relies on a spawned car being a root object that keeps the template's name.
  int carsInStreet() {
    int n = 0;
    for (const auto& root : ctx.world().roots()) n += root->activeSelf() && root->name() == "Car";
    return n;
  }

  gx::test::SceneTestContext ctx;
  gx::Object* car = nullptr;
  AIManager* ai = nullptr;
};

TEST(CarSpawner, NoChanceNeverPlacesAFullChanceAlwaysDoesAndEverySpawnerGoes) {
  Street street;
  // The chance is drawn at random, so one spawner would prove little. If a zero chance let through
  // even one in a hundred, 400 spawners would almost surely show a car.
  for (int k = 0; k < 400; ++k) street.spawner(0, false);
  street.ctx.frames(2);
  EXPECT_EQ(street.carsInStreet(), 0);
  EXPECT_EQ(street.ctx.world().find("CarSpawn"), nullptr) << "a spawner whose chance failed still goes";

  for (int k = 0; k < 20; ++k) street.spawner(100, false);
  street.ctx.frames(2);
  EXPECT_EQ(street.carsInStreet(), 20);
  EXPECT_EQ(street.ctx.world().find("CarSpawn"), nullptr);
}

TEST(CarSpawner, ACarWithATargetDrivesThereAndJoinsTheTrafficAParkedOneDoesNot) {
  Street street;
  street.spawner(100, false, {0.f, 0.f, 0.f});
  street.spawner(100, true, {10.f, 0.f, 5.f});
  street.ctx.frames(2);

  ASSERT_EQ(street.ai->aiCars.size(), 1u);
  gx::Object& driving = *street.ai->aiCars.front();
  // The car takes over both the place and the 90 degree heading of its spawner.
  EXPECT_LT(glm::distance(driving.transform().position(), glm::vec3(10.f, 0.f, 5.f)), 1e-4f);
  EXPECT_NEAR(driving.transform().eulerAngles().y, 90.f, 1e-3f);
  auto* driver = driving.get<gx::AiFollower>();
  ASSERT_TRUE(driver->hasTarget());
  EXPECT_LT(glm::distance(driver->target(), glm::vec3(50.f, 0.f, 5.f)), 1e-4f);

  int parkedWithTarget = 0;
  for (const auto& root : street.ctx.world().roots())
    if (root->activeSelf() && root->name() == "Car" && root.get() != &driving)
      parkedWithTarget += root->get<gx::AiFollower>()->hasTarget();
  EXPECT_EQ(parkedWithTarget, 0);
}

TEST(CarSpawner, ASpawnerWithoutCarsSaysSoAndStillGoes) {
  Street street;
  gx::Object& spot = street.spawner(100, false);
  // Emptied before the first frame, while the spawner has yet to choose a car.
  spot.get<CarSpawner>()->cars.clear();
  street.ctx.frames(2);
  EXPECT_EQ(street.carsInStreet(), 0);
  EXPECT_EQ(street.ctx.log().count("warn", "has no cars to choose from"), 1);
  EXPECT_EQ(street.ctx.world().find("CarSpawn"), nullptr);
}

}  // namespace
