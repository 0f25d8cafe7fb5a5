#pragma once

// What the physics world keeps for a collider that is in it; internal to the module.

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <cstddef>
#include <memory>

#include "engine/core/TransformWatcher.h"
#include "engine/physics/ColliderShape.h"

namespace gx {

class Collider;
class PhysicsScene;
class RigidBody;

struct ColliderState final : TransformWatcher {
  // A collider standing on its own hears its object move, so a step syncs only those that did.
  void transformMoved() override;

  std::unique_ptr<btCollisionShape> shape;
  // Keeps a mesh's triangles alive as long as Bullet reads them.
  std::shared_ptr<const TriangleMesh> mesh;
  std::unique_ptr<btTriangleIndexVertexArray> meshView;
  // Set for colliders that stand on their own (static ones, triggers, motors); colliders
  // that move with a body are a child of the body's compound instead.
  std::unique_ptr<btCollisionObject> object;
  // The body it is part of, or for a trigger the body it rides on.
  RigidBody* body = nullptr;
  // For a trigger riding a body or a motor: the object it never reports.
  const btCollisionObject* carrier = nullptr;
  unsigned syncedVersion = ~0u;
  size_t looseIndex = static_cast<size_t>(-1);
  // Set while it stands on its own: who to tell when its object moves.
  PhysicsScene* scene = nullptr;
  Collider* collider = nullptr;
  bool moved = false;
};

}  // namespace gx
