#pragma once

#include "content/cast/CastLibrary.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/SceneTestContext.h"
#include "tests/support/FlatFloor.h"

namespace gx::test {

// A runtime with physics and animation over a flat floor, and the cast to copy from.
class CastWorld {
 public:
  CastWorld() : cast(ctx.world()) {
    ctx.rt().addSystem<AnimationSystem>(ctx.rt());
    flatFloor(ctx, 200.f);
  }

  Object& copy(const Object& source, glm::vec3 at = glm::vec3(0.f)) {
    return ctx.world().instantiate(source, at, glm::quat(1.f, 0.f, 0.f, 0.f));
  }

  SceneTestContext ctx;
  CastLibrary cast;
};

}  // namespace gx::test
