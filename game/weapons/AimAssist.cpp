/*
 * Turns the player's view part of the way toward a person's chest on each frame in which the
 * assist is engaged. The frame step rules out the cheap cases first, then has the search go
 * through the crowd lists for the living, unobstructed person at the smallest angle from the view
 * axis. The shooter supplies the range and layers for that search, and the result is written
 * straight into Look's yaw and pitch.
 */
#include "game/weapons/AimAssist.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Managers.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/director/GameManager.h"
#include "game/player/Look.h"
#include "game/player/PlayerController.h"
#include "game/player/TouchControls.h"
#include "game/player/ViewRay.h"
#include "game/population/AIManager.h"
#include "game/population/ManAI.h"
#include "game/startup/Comfort.h"
#include "game/weapons/Shooter.h"
#include "game/weapons/Weapon.h"

namespace {

// At a scale of 1 the point lies 1.8 * 0.65 = 1.17 above the object's position, and it rises with
// the person's scale.
glm::vec3 chestOf(const gx::Object& person) {
  const gx::Transform& t = person.transform();
  return t.position() + glm::vec3(0.f, AimAssist::kStanding * AimAssist::kChest * t.lossyScale().y, 0.f);
}

}  // namespace

void AimAssist::onStart() {
  strength = Comfort::read(runtime().prefs()).aimAssist;
  if (!look) look = object().get<Look>();
  if (!shooter) shooter = object().get<Shooter>();
}

bool AimAssist::engaged() const {
  if (!shooter || !shooter->handsShown()) return false;
  const GameManager* gm = gx::need<GameManager>();
  const PlayerController* player = gm ? gm->player.get() : nullptr;
  return (player && player->IsAiming) || (shooter->Firetouch && shooter->Firetouch->pressed);
}

gx::Object* AimAssist::Target() const {
  gx::PhysicsWorld* physics = gx::physicsWorldOf(runtime());
  const AIManager* people = gx::need<AIManager>();
  if (!people || !physics) return nullptr;
  const glm::vec3 eye = transform().position();
  const glm::vec3 ahead = transform().forward();
  // Without a gun the search still works, with a reach of 100.
  const float reach = shooter && shooter->CurrentGun ? static_cast<float>(shooter->CurrentGun->range) : 100.f;
  const uint32_t layers = shooter ? shooter->layers : ~0u;
  gx::Object* best = nullptr;
  float bestAngle = kCone;
  const AIManager& ai = *people;
  for (const auto* crowd : {&ai.alivePeople, &ai.idlePeople, &ai.shopPeople}) {
    for (const gx::Ref<gx::Object>& ref : *crowd) {
      gx::Object* person = ref.get();
      const ManAI* man = person ? person->get<ManAI>() : nullptr;
      if (!man || !man->IsAlive || !person->activeInHierarchy()) continue;
      const glm::vec3 to = chestOf(*person) - eye;
      const float distance = glm::length(to);
      // A distance near zero is skipped because the direction below is divided by it.
      if (distance < 1e-3f || distance > reach) continue;
      // Rounding can push the dot product just past 1, where acos would return NaN.
      const float angle = std::acos(std::clamp(glm::dot(ahead, to / distance), -1.f, 1.f)) * gx::math::kRadToDeg;
      // Tested before the ray, so a cast is spent only on someone closer to the axis than the best
      // so far.
      if (angle >= bestAngle) continue;
      // Only someone the shot could reach: the first thing on the line is that person.
      const auto hit = ViewRay::cast(*physics, object().root(), eye, to / distance, distance + 0.5f, layers);
      // Colliders on child objects count too, since the hit is traced up to its ManAI.
      if (!hit || !hit->object || hit->object->getInParent<ManAI>() != man) continue;
      best = person;
      bestAngle = angle;
    }
  }
  return best;
}

void AimAssist::onFrame() {
  if (strength <= 0.f || !look || !engaged()) return;
  const gx::Object* person = Target();
  if (!person) return;
  const glm::vec3 to = chestOf(*person) - transform().position();
  // Yaw 0 looks along +z, and a person straight along +x gives 90.
  const float yaw = std::atan2(to.x, to.z) * gx::math::kRadToDeg;
  // A positive pitch looks down.
  const float pitch = -std::atan2(to.y, glm::length(glm::vec2(to.x, to.z))) * gx::math::kRadToDeg;
  // The exponential keeps the pull the same at different frame rates: at strength 1 and 60 frames
  // per second the share is about 0.12.
  const float share = 1.f - std::exp(-strength * kPull * runtime().time().deltaTime());
  // Yaw wraps round: plain subtraction from 350 to 10 would give -340 and swing the view the long
  // way.
  look->yaw += gx::math::deltaAngle(look->yaw, yaw) * share;
  look->pitch += (pitch - look->pitch) * share;
}
