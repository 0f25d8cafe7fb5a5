/*
 * Leads from engine objects to the Bullet objects behind them, and from a Bullet hit back to its
 * Collider.
 */
#include "engine/physics/BulletAccess.h"

#include <nlohmann/json.hpp>

#include "engine/physics/BodyState.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace gx {

btDiscreteDynamicsWorld* bulletWorld(PhysicsWorld& world) { return &world.scene().world(); }

btRigidBody* bulletBody(RigidBody& body) {
  // A parked body has state but stays outside Bullet's world, so it yields null too.
  return body.state() && !body.state()->parked ? body.state()->body.get() : nullptr;
}

Collider* colliderOf(const btCollisionObject* object, int childIndex) {
  return object ? PhysicsScene::colliderOf(object, childIndex) : nullptr;
}

bool ignoredByRays(const btCollisionObject* object) {
  // The first index is compared whole; the second holds flags, and either bit is enough.
  return object->getUserIndex() == PhysicsScene::kTrigger ||
         (object->getUserIndex2() & (PhysicsScene::kNoCollisions | PhysicsScene::kEmpty)) != 0;
}

}  // namespace gx
