/*
 * Gives physics tests a small running engine with a physics world added to it, plus helpers that
 * place boxes, a floor and crates. A test builds its objects first, then advances time with steps
 * or seconds, and reads results from physics_ or the captured log_.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/support/TestRuntime.h"

namespace gx::test {

// A run with a physics world, stepped one physics step (0.02 s) per frame.
class PhysicsFixture : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  PhysicsFixture()
      : run_(TestRuntime::Setup{.frame = kStep}), log_(run_.log()), rt_(run_.rt()),
        physics_(rt_.addSystem<PhysicsWorld>(rt_)) {}

  void steps(int n) { run_.frames(n); }
  void seconds(float s) { run_.run(s); }

  Object& box(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1.f), Object* parent = nullptr) {
    Object& o = rt_.world().create(name, parent);
    o.transform().setPosition(position);
    o.add<BoxCollider>().setSize(size);
    return o;
  }
  // Centred at -0.5 and 1 high, so its top face lies at y = 0.
  Object& floor() { return box("Floor", {0.f, -0.5f, 0.f}, {40.f, 1.f, 40.f}); }
  RigidBody& crate(const std::string& name, glm::vec3 position, float mass = 1.f) {
    auto& rb = box(name, position).add<RigidBody>();
    rb.setMass(mass);
    return rb;
  }

  // Stays declared before the references below, which are initialised from it in declaration
  // order.
  TestRuntime run_;
  const LogCapture& log_;
  Runtime& rt_;
  PhysicsWorld& physics_;
};

}  // namespace gx::test
