/*
 * Lifts its finger once unscaled time reaches releaseAt, then destroys its own object.
 */
#include "game/hud/HeldTouch.h"

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"

void HeldTouch::onFrame() {
  if (runtime().time().unscaledTime() < releaseAt || object().removing()) return;
  runtime().input().touchUp(finger);
  object().world().destroy(object());
}
