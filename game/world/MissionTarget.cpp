/*
 * Compares the current step with TargetIndex on entry, so walking in early or again later leaves
 * the chain alone.
 */
#include "game/world/MissionTarget.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "game/world/MissionSteps.h"

void MissionTarget::onTriggerEnter(gx::Collider& other) {
  if (other.tag() != "Player" || !MissionObject) return;
  MissionSteps* steps = MissionObject->get<MissionSteps>();
  if (steps && steps->CurrentStep() == TargetIndex) steps->MissionFinish();
}
