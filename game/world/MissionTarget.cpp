#include "game/world/MissionTarget.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "game/hud/Mission.h"

void MissionTarget::onTriggerEnter(gx::Collider& other) {
  if (other.tag() != "Player" || !MissionObject) return;
  Mission* mission = MissionObject->get<Mission>();
  if (mission && mission->MissionIndex == TargetIndex) mission->MissionFinish();
}
