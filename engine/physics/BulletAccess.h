#pragma once

// For other engine modules only (the vehicle package): the Bullet objects behind our types.
// Game code never includes this.

class btCollisionObject;
class btDiscreteDynamicsWorld;
class btRigidBody;

namespace gx {

class Collider;
class PhysicsWorld;
class RigidBody;

btDiscreteDynamicsWorld* bulletWorld(PhysicsWorld& world);
// Null while the body is not in a world (kinematic bodies with collisions off wait outside).
btRigidBody* bulletBody(RigidBody& body);
// The collider behind a hit reported by Bullet (`childIndex` is the hit's compound child
// index or -1); null for things that are no collider of ours.
Collider* colliderOf(const btCollisionObject* object, int childIndex);
// Trigger volumes and bodies with collisions off: a wheel ray should pass through them.
bool ignoredByRays(const btCollisionObject* object);

}  // namespace gx
