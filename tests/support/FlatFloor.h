#pragma once

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/SceneTestContext.h"

namespace gx::test {

// Physics over a flat floor, `side` metres across with its top at y = 0: the ground of most
// scenario tests.
inline Object& flatFloor(SceneTestContext& ctx, float side) {
  if (!ctx.rt().system<PhysicsWorld>()) ctx.rt().addSystem<PhysicsWorld>(ctx.rt());
  Object& floor = ctx.world().create("Floor");
  auto& box = floor.add<BoxCollider>();
  box.setSize({side, 1.f, side});
  box.setCenter({0.f, -0.5f, 0.f});
  return floor;
}

}  // namespace gx::test
