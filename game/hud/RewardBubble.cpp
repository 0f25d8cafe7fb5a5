#include "game/hud/RewardBubble.h"

#include "engine/core/Object.h"

void RewardBubble::onEnable() {
  // Another step done while it shows starts its time again.
  cancelInvoke("Hide");
  invoke("Hide", kShowSeconds);
}

void RewardBubble::Hide() { object().setActive(false); }

void RewardBubble::defineOperations(gx::Operations<RewardBubble>& ops) { ops.add("Hide", &RewardBubble::Hide); }
