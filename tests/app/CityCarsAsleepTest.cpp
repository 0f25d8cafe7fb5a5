#include <algorithm>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/AiFollower.h"
#include "engine/vehicle/Vehicle.h"
#include "tests/support/CityRun.h"

namespace {

// Forty cars that never sleep cost a phone a third of its frame: in the real city every
// parked car and every traffic car that has arrived is asleep a little after it stands still,
// and stays so while nothing touches it. Cars far off or out of sight are switched off
// altogether, which costs even less; the one by the player at the start stays on.
TEST(CityCars, ParkedAndArrivedCarsSleepAndStayAsleep) {
  gx::test::CityRun city;
  gx::World& world = city.runtime().world();
  auto standing = [&] {
    std::vector<gx::Vehicle*> out;
    for (const auto& root : world.roots()) {
      for (gx::Vehicle* v : root->getAllInChildren<gx::Vehicle>(true)) {
        const gx::AiFollower* ai = v->object().get<gx::AiFollower>();
        const bool resting = !ai || !ai->isActiveAndEnabled() || ai->arrived();
        if (resting && v->body() && !v->body()->isKinematic() && v->speed() < 0.1f) out.push_back(v);
      }
    }
    return out;
  };
  city.frames(60 * 6);
  const std::vector<gx::Vehicle*> cars = standing();
  ASSERT_GE(cars.size(), 5u) << "the city should have parked cars";
  const auto on = [](const gx::Vehicle* v) { return v->object().activeInHierarchy(); };
  ASSERT_TRUE(std::any_of(cars.begin(), cars.end(), on)) << "the car by the player should be switched on";
  // Standing now, each one switched on is asleep within two seconds.
  city.frames(120);
  for (gx::Vehicle* v : cars) EXPECT_TRUE(!on(v) || v->body()->isSleeping()) << v->object().name();
  for (int i = 0; i < 60 * 5; ++i) {
    city.runtime().frame(gx::test::CityRun::kFrame);
    for (gx::Vehicle* v : cars)
      ASSERT_TRUE(!on(v) || v->body()->isSleeping()) << v->object().name() << " woke after " << i << " frames";
  }
}

}  // namespace
