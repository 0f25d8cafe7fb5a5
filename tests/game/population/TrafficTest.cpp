#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/vehicle/AiFollower.h"
#include "engine/vehicle/CarBuilder.h"
#include "engine/vehicle/Vehicle.h"
#include "game/population/AIManager.h"
#include "game/population/Car_AI.h"
#include "game/vehicles/MobileInputGet.h"
#include "tests/support/SceneTestContext.h"
#include "tests/support/FlatFloor.h"

namespace {

// A flat block with a four-point loop round it: each point has its "CarNav" marker, a
// trigger across the lane, and the route's last entry closes the loop as the city's does.
struct Block {
  Block() {
    gx::test::flatFloor(ctx, 2000.f);
    gx::World& w = ctx.world();
    w.promised().promise<AIManager>();
    ai = &w.create("AIManager").add<AIManager>();
    ai->carTargets = kRoute;
    for (size_t k = 0; k + 1 < kRoute.size(); ++k) {
      gx::Object& marker = w.create("CarNav_" + std::to_string(k));
      marker.setTag("CarNav");
      marker.transform().setPosition(kRoute[k]);
      gx::Object& volume = w.create("Volume", &marker);
      volume.transform().setPosition(kRoute[k] + glm::vec3(0.f, 1.f, 0.f));
      auto& box = volume.add<gx::BoxCollider>();
      box.setSize({6.f, 2.f, 6.f});
      box.setIsTrigger(true);
    }
  }

  // A traffic car as the city builds one: a body of several colliders (here a bumper beside
  // the chassis, both meeting every marker), its follower, the player's input waiting.
  gx::Object& car(glm::vec3 at, float heading = 0.f) {
    gx::CarLayout traffic;
    traffic.helpers = false;
    gx::Object& c = gx::buildCar(ctx.world(), "Traffic", at, traffic);
    c.transform().setEulerAngles({0.f, heading, 0.f});
    gx::Object& bumper = ctx.world().create("Bumper", &c);
    bumper.transform().setLocalPosition({0.f, 0.5f, 2.2f});
    bumper.add<gx::BoxCollider>().setSize({1.8f, 0.3f, 0.3f});
    c.add<gx::AiFollower>();
    c.add<MobileInputGet>().setEnabled(false);
    c.add<Car_AI>();
    ai->aiCars.emplace_back(c);
    return c;
  }

  float speed(const gx::Object& c) { return c.get<gx::Vehicle>()->speed(); }

  static inline const std::vector<glm::vec3> kRoute{
      {0.f, 0.f, 60.f}, {60.f, 0.f, 60.f}, {60.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, {0.f, 0.f, 60.f}};
  gx::test::SceneTestContext ctx;
  AIManager* ai = nullptr;
};

TEST(TrafficCar, DrivesRoundTheLoopCountingEachMarkerOncePerPassage) {
  Block block;
  gx::Object& c = block.car({0.f, 0.4f, 8.f});
  const Car_AI& route = *c.get<Car_AI>();
  std::vector<int> heading{route.currTarId};
  block.ctx.frames(1);
  heading = {route.currTarId};
  for (int i = 0; i < 60 * 90 && heading.size() < 7; ++i) {
    block.ctx.frames(1);
    if (route.currTarId != heading.back()) heading.push_back(route.currTarId);
  }
  // The closing entry is never a destination, and no point is skipped though two of the
  // car's colliders pass through every marker.
  EXPECT_EQ(heading, (std::vector<int>{0, 1, 2, 3, 0, 1, 2}));
}

TEST(TrafficCar, EveryHalvingAtAMarkerIsUndoneAndASwitchedOffCarComesBackAtFullSpeed) {
  Block block;
  gx::Object& c = block.ctx.world().create("Car");
  c.add<gx::AiFollower>().cruiseSpeed = 12.f;
  Car_AI& route = c.add<Car_AI>();
  block.ctx.frames(1);  // starting sets it off towards its first point: one halving
  EXPECT_FLOAT_EQ(route.routeSpeed(), 6.f);
  block.ctx.simulate(1.0);
  route.MoveToNextPoint();
  EXPECT_FLOAT_EQ(route.routeSpeed(), 3.f);
  block.ctx.simulate(3.2);
  EXPECT_FLOAT_EQ(route.routeSpeed(), 6.f);
  block.ctx.simulate(1.0);
  EXPECT_FLOAT_EQ(route.routeSpeed(), 12.f);

  route.MoveToNextPoint();
  route.MoveToNextPoint();
  c.setActive(false);
  c.setActive(true);
  EXPECT_FLOAT_EQ(route.routeSpeed(), 12.f) << "switched off mid-slowdown, it keeps a wrong speed";
  block.ctx.simulate(5.0);
  EXPECT_FLOAT_EQ(route.routeSpeed(), 12.f);
  EXPECT_EQ(route.slowdowns(), 0);
}

TEST(TrafficCar, StopsShortOfWhoeverStandsInTheLaneAndGoesOnOnceTheWayIsClear) {
  // A pedestrian on the crossing, and a traffic car stalled ahead.
  for (bool person : {true, false}) {
    SCOPED_TRACE(person ? "pedestrian" : "car ahead");
    Block block;
    gx::Object& c = block.car({0.f, 0.4f, -40.f});
    gx::Object* obstacle = nullptr;
    if (person) {
      obstacle = &block.ctx.world().create("Walker");
      obstacle->transform().setPosition({0.3f, 0.f, 0.f});
      block.ai->alivePeople.emplace_back(*obstacle);
    } else {
      obstacle = &block.car({0.f, 0.4f, 0.f});
      obstacle->get<Car_AI>()->setEnabled(false);
      obstacle->get<gx::AiFollower>()->clearTarget();
    }
    block.ctx.simulate(14.0);
    const float gap = glm::distance(c.transform().position(), obstacle->transform().position());
    EXPECT_LT(block.speed(c), 0.5f);
    EXPECT_GT(gap, 4.f) << "ran into it";
    EXPECT_LT(gap, 12.f) << "stopped far too early";
    EXPECT_TRUE(c.get<Car_AI>()->yielding());

    obstacle->transform().setPosition({30.f, 0.f, -30.f});
    block.ctx.simulate(4.0);
    EXPECT_GT(block.speed(c), 2.f) << "waits for nobody";
  }
}

TEST(TrafficCar, ACarThePlayerTakesIsNoLongerTrafficAndStaysWhereHeLeavesIt) {
  Block block;
  gx::Object& c = block.car({0.f, 0.4f, -40.f});
  block.ctx.simulate(6.0);
  ASSERT_GT(block.speed(c), 3.f);
  // What getting in and out does to a car with a follower.
  auto* follower = c.get<gx::AiFollower>();
  follower->setEnabled(false);
  c.get<MobileInputGet>()->setEnabled(true);
  block.ctx.simulate(0.5);
  EXPECT_FALSE(c.get<Car_AI>()->enabled());
  c.get<MobileInputGet>()->setEnabled(false);
  follower->setEnabled(true);
  block.ctx.simulate(5.0);
  const glm::vec3 left = c.transform().position();
  block.ctx.simulate(5.0);
  EXPECT_LT(glm::distance(c.transform().position(), left), 0.5f) << "drove off on its route";
}

}  // namespace
