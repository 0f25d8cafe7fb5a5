/*
 * Hides the referenced object on each enable; nothing here shows it again.
 */
#include "game/world/DisabledMission.h"

#include "engine/core/Object.h"

void DisabledMission::onEnable() {
  if (Mission) Mission->setActive(false);
}
