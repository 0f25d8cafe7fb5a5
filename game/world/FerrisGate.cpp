/*
 * Tracks the player by tag, so other colliders crossing the trigger leave the flag alone.
 */
#include "game/world/FerrisGate.h"

#include "engine/physics/Collider.h"

void FerrisGate::onTriggerEnter(gx::Collider& other) {
  if (other.tag() == "Player") playerInside = true;
}

void FerrisGate::onTriggerExit(gx::Collider& other) {
  if (other.tag() == "Player") playerInside = false;
}
