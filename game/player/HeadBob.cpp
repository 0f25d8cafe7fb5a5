/*
 * Turns the motor's ground speed into a bob depth and a step phase, and offsets the view from the
 * rest position stored at start.
 */
#include "game/player/HeadBob.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterMotor.h"
#include "game/startup/Comfort.h"

void HeadBob::onStart() {
  on = Comfort::read(runtime().prefs()).headBob && runtime().prefs().getInt("SkinState", 0) != 2;
  rest_ = transform().localPosition();
  if (!motor)
    if (gx::Object* body = object().parent()) motor = body->get<gx::CharacterMotor>();
}

void HeadBob::onAfterFrame() {
  if (!on || !motor) return;
  const float dt = runtime().time().deltaTime();
  const glm::vec3 v = motor->velocity();
  // In the air the speed counts as zero, so the phase stops and the depth fades out.
  const float speed = motor->isGrounded() ? std::hypot(v.x, v.z) : 0.f;
  // Running deepens the bob to at most 1.5 times kDip.
  const float wanted = std::clamp(speed / kWalkSpeed, 0.f, 1.5f);
  amount_ = gx::math::lerp(amount_, wanted, dt * kSettle);
  // One cycle is two steps: a dip at each footfall, a sway to one side and back.
  const float stepsPerSecond = std::min(speed / kStepLength, kMaxStepsPerSecond);
  // Each step advances the phase by pi. At speed 9, 9 / 2.4 = 3.75 steps is capped to 3.5 a
  // second.
  phase_ = std::fmod(phase_ + dt * stepsPerSecond * gx::math::kPi, 2.f * gx::math::kPi);
  const glm::vec3 offset{kSide * amount_ * std::sin(phase_), -kDip * amount_ * std::fabs(std::sin(phase_)), 0.f};
  transform().setLocalPosition(rest_ + offset);
}
