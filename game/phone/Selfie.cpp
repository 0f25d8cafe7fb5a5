/*
 * Picks one hat at start, then after each frame aims the head and right arm and feeds the vertical
 * axis to the animator.
 */
#include "game/phone/Selfie.h"

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

void Selfie::onStart() {
  anim = object().getInChildren<gx::Animator>(true);
  if (headware.empty()) return;
  hat_ = runtime().random().range(0, static_cast<int>(headware.size()));
  if (headware[static_cast<size_t>(hat_)]) headware[static_cast<size_t>(hat_)]->setActive(true);
}

void Selfie::onAfterFrame() {
  if (head && headTargetCam) head->transform().lookAt(headTargetCam->transform().position());
  if (rightArm && handTarget) {
    rightArm->transform().lookAt(handTarget->transform().position());
    // The turn follows lookAt, which sets the rotation anew, so it does not add up over frames.
    rightArm->transform().rotate({90.f, 0.f, 0.f});
  }
  if (anim) anim->setFloat("walk", runtime().input().axis("Vertical"));
}
