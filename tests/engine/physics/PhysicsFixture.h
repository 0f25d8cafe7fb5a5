#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/engine/core/TempFolder.h"
#include "tests/engine/core/TestConfig.h"

namespace gx::test {

// A run with a physics world, stepped one physics step (0.02 s) per frame.
class PhysicsFixture : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  PhysicsFixture() : rt_(testConfig(folder_.path())), physics_(rt_.addSystem<PhysicsWorld>(rt_)) {}

  void steps(int n) {
    for (int i = 0; i < n; ++i) rt_.frame(kStep);
  }
  void seconds(float s) { steps(static_cast<int>(s / kStep + 0.5f)); }

  Object& box(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1.f), Object* parent = nullptr) {
    Object& o = rt_.world().create(name, parent);
    o.transform().setPosition(position);
    o.add<BoxCollider>().setSize(size);
    return o;
  }
  Object& floor() { return box("Floor", {0.f, -0.5f, 0.f}, {40.f, 1.f, 40.f}); }
  RigidBody& crate(const std::string& name, glm::vec3 position, float mass = 1.f) {
    auto& rb = box(name, position).add<RigidBody>();
    rb.setMass(mass);
    return rb;
  }

  LogCapture log_;
  TempFolder folder_;
  Runtime rt_;
  PhysicsWorld& physics_;
};

}  // namespace gx::test
