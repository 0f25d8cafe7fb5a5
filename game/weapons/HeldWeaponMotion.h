#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

// Moves the held weapon the way its clips say it is being used: the kick of a shot and its
// settling back, the shotgun's pump, a punch's jab, the grenade's wind-up and throw, the dip
// of a reload, and the raise into view when it is picked. The weapon's clips carry no poses
// of their own, so without this a gun would fire without a twitch.
class HeldWeaponMotion : public gx::Component {
 public:
  static constexpr float kRaiseSeconds = 0.25f;
  static constexpr float kRaiseDrop = 0.25f;
  static constexpr float kRaiseTilt = 30.f;

  void onCreate() override;
  void onEnable() override;
  void onAfterFrame() override;

 private:
  glm::vec3 restPosition_{0.f};
  glm::quat restRotation_{1.f, 0.f, 0.f, 0.f};
  float raised_ = 0.f;
};
