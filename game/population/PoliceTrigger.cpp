/*
 * Relays the player's entry into and exit from this trigger to the ManAI on the parent object,
 * ignoring other colliders.
 */
#include "game/population/PoliceTrigger.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "game/population/ManAI.h"

namespace {

bool isPlayer(const gx::Collider& c) { return c.object().tag() == "Player"; }

}  // namespace

void PoliceTrigger::onCreate() {
  // Without a parent, `man` is left as it was; both handlers test it.
  if (gx::Object* parent = object().parent()) man = parent->get<ManAI>();
}

void PoliceTrigger::onTriggerEnter(gx::Collider& other) {
  if (man && isPlayer(other)) man->StartHitting();
}

void PoliceTrigger::onTriggerExit(gx::Collider& other) {
  if (man && isPlayer(other)) man->StopHitting();
}
