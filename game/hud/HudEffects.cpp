/*
 * Polls the HUD animator's triggers each frame and turns each into a countdown that drives an
 * overlay's or a text's visibility.
 */
#include "game/hud/HudEffects.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

// Clears the trigger as it reads it, so one signal starts one effect.
bool HudEffects::fired(const char* trigger) {
  if (!anim || !anim->getBool(trigger)) return false;
  anim->resetTrigger(trigger);
  return true;
}

void HudEffects::fade(gx::UiImage* overlay, float& timer, float seconds, float peak, float dt) {
  timer = std::max(0.f, timer - dt);
  if (!overlay) return;
  overlay->object().setActive(timer > 0.f);
  // With peak 0.4, 0.15 of 0.45 seconds left gives about 0.13.
  overlay->color.a = peak * timer / seconds;
}

void HudEffects::onFrame() {
  const float dt = runtime().time().unscaledDeltaTime();
  // The added dt cancels this frame's subtraction, so the first frame shows full strength.
  if (fired("Hurt")) hurt_ = kHurtSeconds + dt;
  if (fired("Flash")) flash_ = kFlashSeconds + dt;
  if (fired("ShowMsg")) notice_ = kNoticeSeconds + dt;
  if (fired("AT")) action_ = kActionSeconds + dt;
  fade(hurtOverlay.get(), hurt_, kHurtSeconds, 0.4f, dt);
  fade(flashOverlay.get(), flash_, kFlashSeconds, 0.8f, dt);
  notice_ = std::max(0.f, notice_ - dt);
  if (savedNotice) savedNotice->setActive(notice_ > 0.f);
  action_ = std::max(0.f, action_ - dt);
  if (actionLine) {
    actionLine->object().setActive(action_ > 0.f);
    actionLine->color.a = std::min(1.f, action_ / kActionFade);
  }
}
