#pragma once

// What the physics world keeps for a RigidBody that is in it; internal to the module.

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace gx {

class Collider;
class Joint;

struct BodyState {
  std::unique_ptr<btCompoundShape> compound;
  // Bullet cannot bound an empty compound; a body without colliders holds this instead.
  std::unique_ptr<btSphereShape> placeholder;
  std::unique_ptr<btRigidBody> body;
  std::vector<Collider*> colliders;
  std::vector<Collider*> riders;
  std::vector<Joint*> joints;  // linked to this body, on either side
  // Collisions report the speed things had before the step's contacts slowed them.
  glm::vec3 velocityBeforeStep{0.f};
  unsigned syncedVersion = ~0u;
  // Kept out of Bullet's world: a kinematic body that touches nothing (see PhysicsScene).
  bool parked = true;
  int depth = 0;
  int slot = -1;  // in the scene's list of bodies
  // The sphere swept along a fast body's path each step, and its centre in the body's axes.
  float sweepRadius = 0.f;
  glm::vec3 sweepCentre{0.f};
  glm::vec3 previousPosition{0.f}, currentPosition{0.f};
  glm::quat previousRotation{1.f, 0.f, 0.f, 0.f}, currentRotation{1.f, 0.f, 0.f, 0.f};
};

}  // namespace gx
