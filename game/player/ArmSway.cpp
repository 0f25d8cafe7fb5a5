/*
 * Sets the rig's local position after each frame from the animator's state and normalized time;
 * offsets are measured from zero, so states other than Walk and Jump bring it back there.
 */
#include "game/player/ArmSway.h"

#include <cmath>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/startup/Comfort.h"

void ArmSway::onStart() { on = Comfort::read(runtime().prefs()).weaponSway; }

void ArmSway::onAfterFrame() {
  const gx::Animator* anim = object().get<gx::Animator>();
  if (!anim) return;
  if (!on) {
    transform().setLocalPosition(glm::vec3(0.f));
    return;
  }
  const std::string_view state = anim->currentStateName();
  const float t = static_cast<float>(anim->normalizedTime());
  // Only the fraction of the cycle counts: t = 2.25 gives a quarter turn, so x = 0.008 and y =
  // -0.012.
  const float phase = 2.f * gx::math::kPi * (t - std::floor(t));
  glm::vec3 offset{0.f};
  if (state == "Walk") {
    // Two steps per cycle: down at each footfall, side to side once.
    offset = {kStepSway * std::sin(phase), -kStepBob * std::fabs(std::sin(phase)), 0.f};
  } else if (state == "Jump") {
    // Deepest at t = 0.5; the clamp keeps a finished jump level.
    offset.y = -kJumpDip * std::sin(gx::math::kPi * gx::math::clamp01(t));
  }
  transform().setLocalPosition(offset);
}
