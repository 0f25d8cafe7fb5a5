/*
 * Replays a fade from shown_ 0 to 1 whenever the trigger is found set, and rests at 1.
 */
#include "game/hud/GameOverScreen.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

void GameOverScreen::onFrame() {
  if (anim && anim->getBool("GameOver")) {
    anim->resetTrigger("GameOver");
    shown_ = 0.f;
  }
  if (shown_ >= 1.f) return;
  shown_ = std::min(1.f, shown_ + runtime().time().unscaledDeltaTime() / kFadeSeconds);
  // Fast at first, then settling: halfway through, alpha is 0.75 and the line's scale 1.125.
  const float eased = 1.f - (1.f - shown_) * (1.f - shown_);
  if (fade) fade->alpha = eased;
  if (line) line->transform().setLocalScale(glm::vec3(1.f + kLineGrowth * (1.f - eased)));
}
