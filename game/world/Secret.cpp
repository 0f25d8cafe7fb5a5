#include "game/world/Secret.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/director/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/startup/ProgressManager.h"

void Secret::onTriggerEnter(gx::Collider& other) {
  if (other.tag() != "Tv") return;
  if (gx::Object* screen = other.object().child(0)) screen->setActive(true);
  if (GameManager::Instance && GameManager::Instance->player) GameManager::Instance->player->Drop();
  object().world().destroy(object());
  if (ProgressManager::Instance) {
    ProgressManager::Instance->ReportFoundCassette();
  } else {
    gx::Log::warn("Secret: the cassette was found but no progress manager is there to report it");
  }
}
