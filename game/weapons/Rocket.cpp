#include "game/weapons/Rocket.h"

#include "engine/core/Managers.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/director/GameManager.h"
#include "game/world/AudioManager.h"

void Rocket::onCreate() { rig = object().get<gx::RigidBody>(); }

void Rocket::Fire() {
  if (rig) {
    rig->setVelocity(glm::vec3(0.f));
    rig->setAngularVelocity(glm::vec3(0.f));
  }
  if (rocketSpawn) transform().setPositionAndRotation(rocketSpawn->transform().position(),
                                                       rocketSpawn->transform().rotation());
  // Aim where the crosshair's line lands, so the rocket meets what the player sees.
  if (gx::PhysicsWorld* physics = gx::physicsWorldOf(runtime())) {
    const glm::vec3 from = transform().position();
    if (auto hit = physics->raycast(from, transform().forward(), kAimReach); hit && hit->distance > 0.f)
      transform().setRotation(gx::math::lookRotation(hit->point - from));
  }
  if (rig) rig->setVelocity(transform().forward() * kLaunchSpeed);
  invoke("SpeedUp", kSpeedUpDelay);
  if (auto* audio = gx::need<AudioManager>()) audio->PlayGlobalAudio(audio->rocketLaunch);
}

void Rocket::SpeedUp() {
  if (rig) rig->setVelocity(transform().forward() * kCruiseSpeed);
}

void Rocket::onTriggerEnter(gx::Collider& other) {
  if (!object().activeInHierarchy()) return;
  // It leaves from inside the player's capsule; the player's own body never sets it off.
  if (other.object().root().compareTag("Player")) return;
  // A copy leaves from where the scene's rocket left: they must not blow each other up.
  if (other.object().get<Rocket>()) return;
  if (auto* gm = gx::need<GameManager>()) gm->MakeExplosion(transform().position(), kBlastRadius, kBlastFactor);
  cancelInvoke("SpeedUp");
  if (DestroyOnCollision)
    object().world().destroy(object());
  else
    object().setActive(false);
}

void Rocket::defineOperations(gx::Operations<Rocket>& ops) { ops.add("SpeedUp", &Rocket::SpeedUp); }
