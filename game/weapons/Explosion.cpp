/*
 * Sets off a blast's effect and sound, then gives an outward impulse to the non-kinematic bodies
 * whose colliders overlap the sphere. The effect and sound come first, so they do not depend on a
 * physics world being there.
 */
#include "game/weapons/Explosion.h"

#include <set>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/director/GameManager.h"
#include "game/world/AudioManager.h"
#include "game/world/FxManager.h"

void Explosion::make(gx::Runtime& runtime, glm::vec3 position, float radius, float factor) {
  if (FxManager::Instance) FxManager::Instance->PlayExplposionPs(position);
  if (AudioManager::Instance) AudioManager::Instance->PlayGrenadeSound();
  gx::PhysicsWorld* physics = gx::physicsWorldOf(runtime);
  if (!physics) return;
  // Without a GameManager the base is 500, so a factor of 2 gives 1000.
  const float force = static_cast<float>(GameManager::Instance ? GameManager::Instance->grenadeForce : 500) * factor;
  // A body with several colliders is pushed once.
  std::set<gx::RigidBody*> pushed;
  for (gx::Collider* c : physics->overlapSphere(position, radius)) {
    gx::RigidBody* body = c->attachedRigidBody();
    if (!body || body->isKinematic() || !pushed.insert(body).second) continue;
    body->addExplosionForce(force, position, radius, 1.f, gx::ForceMode::Impulse);
  }
}
