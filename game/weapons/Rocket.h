#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gx {
class Object;
class RigidBody;
}  // namespace gx

// The launcher's projectile. The scene's rocket is reused; copies made while it is still in
// flight remove themselves when they blow.
class Rocket : public gx::Component {
 public:
  static constexpr float kAimReach = 200.f;
  static constexpr float kLaunchSpeed = 5.f;
  static constexpr float kCruiseSpeed = 40.f;
  static constexpr float kSpeedUpDelay = 0.05f;
  static constexpr float kBlastRadius = 12.5f;
  static constexpr float kBlastFactor = 2.f;

  gx::Ref<gx::RigidBody> rig;
  gx::Ref<gx::Object> rocketSpawn;
  bool DestroyOnCollision = false;

  void onCreate() override;
  void onTriggerEnter(gx::Collider& other) override;

  void Fire();
  void SpeedUp();

  static void defineOperations(gx::Operations<Rocket>& ops);
};
