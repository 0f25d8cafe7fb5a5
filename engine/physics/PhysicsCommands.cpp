/*
 * Adds a console command that builds a small physics test scene and a state section that reports
 * the physics world's figures. Both look the world up at each call, so they also work in a run
 * that has none.
 */
#include "engine/physics/PhysicsCommands.h"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <nlohmann/json.hpp>

#include "engine/core/CommandArgs.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/RagdollBuilder.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace gx {

namespace {

// A floor, a stack of crates, a limp man and a ball, to try the physics by hand.
size_t buildSandbox(Runtime& rt, glm::vec3 at) {
  World& world = rt.world();
  Object& root = world.create("PhysicsSandbox");
  root.transform().setPosition(at);

  Object& floor = world.create("Floor", &root);
  floor.setTag("Ground");
  // Half the floor's height down, which puts its top level with the root.
  floor.transform().setLocalPosition({0.f, -0.5f, 0.f});
  floor.add<BoxCollider>().setSize({30.f, 1.f, 30.f});

  for (int i = 0; i < 6; ++i) {
    Object& box = world.create(fmt::format("Crate{}", i), &root);
    box.setTag("Phzx");
    // Centres rise by 1 from 0.5 while x alternates between -2 and -1.95, so the stack is slightly
    // uneven: crate 3 is at x -1.95, y 3.5.
    box.transform().setLocalPosition({-2.f + 0.05f * static_cast<float>(i % 2), 0.5f + static_cast<float>(i), 3.f});
    box.add<BoxCollider>();
    box.add<RigidBody>().setMass(10.f);
  }

  Object& man = world.create("Ragdoll", &root);
  man.transform().setLocalPosition({2.f, 0.3f, 3.f});
  buildHumanoidRagdoll(man).setDead(true);

  Object& ball = world.create("Ball", &root);
  ball.setTag("Phzx");
  ball.transform().setLocalPosition({0.f, 4.f, 3.f});
  ball.add<SphereCollider>().setRadius(0.4f);
  ball.add<RigidBody>().setMass(2.f);
  // Counted from the tree, so it takes in the bodies the ragdoll builder made.
  return root.getAllInChildren<RigidBody>().size();
}

}  // namespace

void registerPhysicsCommands(Runtime& rt) {
  Console& console = rt.console();
  // Other modules offer their own sandboxes under the same command.
  console.extend("sandbox", "physics [X Y Z]", [&rt](const Console::Args& a) -> std::optional<CommandResult> {
    // An empty result leaves the command to the other modules that extend it.
    if (a.empty() || a[0] != "physics") return std::nullopt;
    if (a.size() != 1 && a.size() != 4) return CommandResult::fail("usage: sandbox physics [X Y Z]");
    // Tested before building, so a refusal leaves no objects behind.
    if (!physicsWorldOf(rt)) return CommandResult::fail("sandbox physics: this run has no physics world");
    glm::vec3 at(0.f);
    // The coordinates follow the word "physics", hence index 1.
    if (a.size() == 4) at = CommandArgs::point(a, 1);
    size_t bodies = buildSandbox(rt, at);
    return CommandResult::done(fmt::format("physics sandbox with {} bodies at {} {} {}", bodies, at.x, at.y, at.z));
  });
  console.addState("physics", [&rt]() {
    nlohmann::json j;
    PhysicsWorld* w = physicsWorldOf(rt);
    // Without a world the section keeps the same keys, all at zero.
    glm::vec3 g = w ? w->gravity() : glm::vec3(0.f);
    j["bodies"] = w ? w->bodyCount() : 0;
    j["awake"] = w ? w->awakeBodyCount() : 0;
    j["gravity"] = {g.x, g.y, g.z};
    return j;
  });
}

}  // namespace gx
