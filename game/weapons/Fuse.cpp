/*
 * Waits out a delay from the object's start, then explodes at its current position and destroys
 * it.
 */
#include "game/weapons/Fuse.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/director/GameManager.h"
#include "game/weapons/Explosion.h"

void Fuse::onStart() { invoke("Blow", seconds); }

void Fuse::Blow() {
  GameManager* gm = GameManager::Instance.get();
  const float radius = static_cast<float>(gm ? gm->grenadeRadius : 10);
  Explosion::make(runtime(), transform().position(), radius, 1.f);
  // Taken off the active list before the destroy call, so no entry for this grenade stays behind.
  if (gm) std::erase_if(gm->activeGrenades, [this](const gx::Ref<gx::Object>& g) { return g.get() == &object(); });
  object().world().destroy(object());
}

// The name must match the one passed to invoke.
void Fuse::defineOperations(gx::Operations<Fuse>& ops) { ops.add("Blow", &Fuse::Blow); }
