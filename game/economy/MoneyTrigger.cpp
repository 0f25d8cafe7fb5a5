/*
 * Measures the distance to the player each frame and, once within reach, pays through the bank and
 * destroys its own object.
 */
#include "game/economy/MoneyTrigger.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Managers.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/economy/Bank.h"

void MoneyTrigger::onCreate() {
  if (!Player) Player = object().world().find("Player_FPSController");
}

void MoneyTrigger::onFrame() {
  // An object already being removed must not pay a second time.
  if (!Player || object().removing()) return;
  const float d = glm::distance(transform().position(), Player->transform().position());
  // Written as a negation so that a distance that is not a number pays nothing.
  if (!(d < kReach)) return;
  gx::Log::info(fmt::format("money pickup at {:.2f} m", d));
  if (auto* bank = gx::need<Bank>()) bank->CollectPickup();
  object().world().destroy(object());
}
