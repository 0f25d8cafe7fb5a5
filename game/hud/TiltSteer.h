#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class MobileInput;

// Steering by tilting the phone like a wheel held in both hands. The pose the phone is in
// when the driving starts counts as straight ahead, so a player may hold it as he likes;
// turning it about the screen's middle from there steers, full lock at kFullLock of gravity
// sideways (about 20°) at sensitivity 1. A reading is passed on only when it changes, so the
// keys still steer while the phone is held still.
class TiltSteer : public gx::Component {
 public:
  static constexpr float kFullLock = 0.35f;  // sideways g for full lock at sensitivity 1
  static constexpr float kDeadZone = 0.03f;  // of g: a hand's tremor is no steering

  gx::Ref<MobileInput> setter;
  float sensitivity = 1.f;

  // The steering for `sideways` g off the straight-ahead pose.
  static float steerAt(float sideways, float sensitivity);
  float value() const { return value_; }

  void onEnable() override;
  void onFrame() override;
  void onDisable() override;

 private:
  void pass(float value);
  glm::vec3 rest_{0.f, 0.f, -1.f};
  float value_ = 0.f;
};
