#pragma once

// Bullet shapes for our colliders; internal to the physics module.

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <glm/vec3.hpp>
#include <memory>

#include "engine/physics/ColliderShape.h"

namespace gx {

class Collider;
struct ColliderState;

// Bullet shapes cannot be scaled per object, so the object's scale is baked in. Null, with a
// logged reason, when the geometry makes no shape; a mesh keeps its triangles in `st`.
std::unique_ptr<btCollisionShape> buildShape(const Collider& c, const ColliderShape& shape, glm::vec3 scale,
                                             ColliderState& st);

}  // namespace gx
