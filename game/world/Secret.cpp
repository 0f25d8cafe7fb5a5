/*
 * Runs the whole find from one trigger entry by a collider tagged "Tv": the screen, the player's
 * hand, the cassette itself, then the report.
 */
#include "game/world/Secret.h"

#include "engine/core/Log.h"
#include "engine/core/Managers.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/startup/ProgressManager.h"
#include "game/world/Carrier.h"

void Secret::onTriggerEnter(gx::Collider& other) {
  if (other.tag() != "Tv") return;
  if (gx::Object* screen = other.object().child(0)) screen->setActive(true);
  if (gx::Object* player = object().world().findWithTag("Player"))
    if (auto* carrier = player->get<Carrier>()) carrier->Drop();
  // Drop runs before this, so the carrier has been told to let go before the object is destroyed.
  object().world().destroy(object());
  // Its own warning says what is lost, in any scene.
  if (ProgressManager* progress = gx::maybe<ProgressManager>()) {
    progress->ReportFoundCassette();
  } else {
    gx::Log::warn("Secret: the cassette was found but no progress manager is there to report it");
  }
}
