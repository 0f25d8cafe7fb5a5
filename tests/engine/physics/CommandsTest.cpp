/*
 * Runs the sandbox console command, lets its scene settle, and checks the body count and the
 * physics state that the console reports.
 */
#include "engine/physics/PhysicsCommands.h"

#include <nlohmann/json.hpp>
#include "tests/engine/physics/PhysicsFixture.h"

namespace gx::test {
namespace {

using CommandsTest = PhysicsFixture;

TEST_F(CommandsTest, SandboxBuildsAScenePhysicsRuns) {
  registerPhysicsCommands(rt_);
  auto r = rt_.console().execute("sandbox physics 0 0 10");
  ASSERT_TRUE(r.ok) << r.output;
  EXPECT_EQ(physics_.bodyCount(), 6u + 11u + 1u);
  seconds(5.f);
  auto state = rt_.console().state()["physics"];
  EXPECT_EQ(state["bodies"], 18);
  EXPECT_LT(state["awake"].get<int>(), 18) << "most of it has come to rest";
  EXPECT_EQ(state["gravity"], (nlohmann::json{0.f, -9.81f, 0.f}));
  // Malformed requests have to fail: a coordinate that is not a number, a missing coordinate, and
  // a sandbox kind that is not registered here.
  EXPECT_FALSE(rt_.console().execute("sandbox physics 1 x 2").ok);
  EXPECT_FALSE(rt_.console().execute("sandbox physics 1 2").ok);
  EXPECT_FALSE(rt_.console().execute("sandbox cars").ok);
}

}  // namespace
}  // namespace gx::test
