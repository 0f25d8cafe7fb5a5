#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gx {
class CharacterMotor;
}  // namespace gx

// The eyes rise and dip with the steps while the player walks or runs on the ground, more
// the faster he goes, and settle when he stops. Only for a player who turned head bob on
// (the game's view is steady), and never for the deer, whose view follows from behind.
class HeadBob : public gx::Component {
 public:
  static constexpr float kStepLength = 2.4f;
  static constexpr float kMaxStepsPerSecond = 3.5f;
  static constexpr float kDip = 0.035f;
  static constexpr float kSide = 0.015f;
  // The human's walk, at which the bob is kDip deep.
  static constexpr float kWalkSpeed = 9.f;
  static constexpr float kSettle = 8.f;

  bool on = false;
  gx::Ref<gx::CharacterMotor> motor;

  void onStart() override;
  void onAfterFrame() override;

 private:
  glm::vec3 rest_{0.f};
  float phase_ = 0.f;
  float amount_ = 0.f;
};
