/*
 * Switches the scale between 0.9 and 1 every 0.15 s in an endless sequence, so a full beat takes
 * 0.3 s.
 */
#include "game/host/shopAniControl.h"

#include <glm/vec3.hpp>

#include "engine/core/Transform.h"

void shopAniControl::onStart() { startSequence(Pulse()); }

gx::Sequence shopAniControl::Pulse() {
  for (;;) {
    transform().setLocalScale(glm::vec3(kSmall));
    co_await gx::waitSeconds(kBeat);
    transform().setLocalScale(glm::vec3(1.f));
    co_await gx::waitSeconds(kBeat);
  }
}
