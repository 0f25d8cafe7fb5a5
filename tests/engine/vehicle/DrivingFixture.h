#pragma once

#include <gtest/gtest.h>

#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/vehicle/CarBuilder.h"
#include "engine/vehicle/Vehicle.h"
#include "tests/engine/vehicle/StuntTexts.h"
#include "tests/support/TestRuntime.h"

namespace gx::test {

// A runtime with physics, a large flat floor at height 0 and the game's 0.02 s step.
class DrivingFixture : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  DrivingFixture() : run_(TestRuntime::Setup{.frame = kStep}), rt_(run_.rt()) {
    rt_.addSystem<PhysicsWorld>(rt_);
    rt_.texts() = stuntTexts();
    Object& floor = rt_.world().create("Floor");
    floor.transform().setPosition({0.f, -0.5f, 0.f});
    floor.add<BoxCollider>().setSize({4000.f, 1.f, 4000.f});
  }

  // A car standing on its wheels, settled.
  Vehicle& car(glm::vec3 at = {0.f, 0.4f, 0.f}, CarLayout layout = {}) {
    Vehicle& v = *buildCar(rt_.world(), "Car", at, layout).get<Vehicle>();
    run(1.f);
    return v;
  }

  void run(float seconds) { run_.run(seconds); }
  // Runs until `done` holds or the time is up; the seconds it took, or -1.
  template <class Fn>
  float runUntil(float seconds, Fn&& done) {
    return run_.runUntil(seconds, std::forward<Fn>(done));
  }

  TestRuntime run_;
  Runtime& rt_;
};

}  // namespace gx::test
