/*
 * Reads the keys and gamepad into one Reading each frame, and pass hands MobileInput just the
 * fields that differ from the reading before.
 */
#include "game/hud/DrivingKeys.h"

#include <algorithm>

#include "engine/core/Managers.h"
#include "engine/core/Runtime.h"
#include "game/hud/UIManager.h"
#include "game/vehicles/MobileInput.h"

void DrivingKeys::onFrame() {
  const gx::Input& in = runtime().input();
  const float vertical = in.axis("Vertical");
  Reading now;
  // The stronger source wins, never below zero: with vertical at -0.6 and both triggers at rest,
  // accel is 0 and brake is 0.6.
  now.accel = std::max({0.f, vertical, in.axis("Throttle")});
  now.brake = std::max({0.f, -vertical, in.axis("Brake")});
  now.steer = in.axis("Horizontal");
  now.ebrake = in.keyHeld(gx::Key::Space) ? 1.f : 0.f;
  now.boost = in.keyHeld(gx::Key::LeftShift);
  pass(now);
  // E, or the gamepad's right shoulder: the bike's jump.
  if (in.keyPressedThisFrame(gx::Key::E) || in.keyPressedThisFrame(gx::Key::LeftCtrl))
    if (auto* ui = gx::need<UIManager>()) ui->MakeCarJump();
}

void DrivingKeys::onDisable() {
  // Keys held while the controls go away are let go with them.
  pass(Reading{});
}

void DrivingKeys::pass(const Reading& now) {
  MobileInput* m = setter.get();
  // Returning before last_ is updated keeps a change pending until there is a setter to take it.
  if (!m) return;
  if (now.accel != last_.accel) m->SetAccel(now.accel);
  if (now.brake != last_.brake) m->SetBrake(now.brake);
  if (now.steer != last_.steer) m->SetSteer(now.steer);
  if (now.ebrake != last_.ebrake) m->SetEbrake(now.ebrake);
  if (now.boost != last_.boost) m->SetBoost(now.boost);
  last_ = now;
}
