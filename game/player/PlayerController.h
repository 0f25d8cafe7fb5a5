#pragma once

#include <array>
#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/world/Carrier.h"

namespace gx {
class Animator;
class Camera;
class CharacterMotor;
class Collider;
class FixedJoint;
class Object;
class RigidBody;
class SpringJoint;
}  // namespace gx

class Grabber;
class Look;

// The player on foot: health, damage and falls, death into the ragdoll, the game-over
// choices, the body animations and what the player's capsule walks into.
class PlayerController : public gx::Component, public Carrier {
 public:
  static constexpr int kHealthPerUnit = 5;
  static constexpr float kHealPeriod = 8.f;
  static constexpr float kFirstHeal = 10.f;
  static constexpr float kFallGrace = 1.f;
  static constexpr float kFallUnitsPerSecond = 8.f;
  static constexpr float kNormalGravity = -9.81f;
  static constexpr float kGrabSpring = 5000.f;
  static constexpr float kGrabDamper = 1.f;
  static constexpr float kGrabSlack = 0.01f;
  static constexpr float kThrowSoundSpeed = 10.f;
  static constexpr float kHandReach = 1.5f;

  std::array<gx::Ref<gx::Object>, 2> characters;
  gx::Ref<gx::Animator> manani;
  gx::Ref<gx::Animator> deerani;
  bool IsAlive = true;
  bool IsAiming = false;
  int32_t health = 100;
  gx::Ref<gx::Animator> anim;
  gx::Ref<Look> look;
  gx::Ref<gx::Object> PlayerRagdoll;
  gx::Ref<gx::Object> ragdollCam;
  gx::Ref<gx::RigidBody> PlayerRoot;
  gx::Ref<gx::RigidBody> grabBody;
  gx::Ref<gx::Object> selfieTovo;
  gx::Ref<gx::Object> armRig;
  gx::Ref<gx::Camera> fpsCam;
  gx::Ref<gx::Camera> selfieCam;
  gx::Ref<gx::CharacterMotor> controller;
  gx::Ref<gx::CharacterMotor> charCtrl;
  float airTime = 0.f;
  gx::Ref<Grabber> gb;
  glm::vec3 force{0.f};
  gx::Ref<gx::RigidBody> grabbedRB;
  gx::Ref<gx::SpringJoint> grabbedSpring;
  gx::Ref<gx::FixedJoint> grabbedfixedJoint;

  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void onPhysicsStep() override;
  void onTriggerEnter(gx::Collider& other) override;
  void onTriggerExit(gx::Collider& other) override;

  void TakeDamage(int units);
  void TakeFallDamage(int units);
  void Heal();
  void Die();
  void SpawnRagdoll();
  void VideoAddHp();
  void VideoAddHpCallBack();
  void ReStartVedio();
  void ReStartVedioCallBack();
  void CutMoneyReStart();
  void Aim();
  // The aim button: a tap toggles aiming, as the game has it, unless the player chose to
  // aim only while holding it, which the finger's down and up then decide.
  void TapAim();
  void HoldAim(bool held);
  void BlurCam(bool on);
  void ResetFov();
  void Grab();
  void Drop() override;
  // The selfie camera: the body it films, its camera instead of the eyes, a slower walk.
  static constexpr float kSelfieWalk = 5.f;
  static constexpr float kWalk = 9.f;
  void EnableSelfieMode(bool on);
  void ExitSelfCamera();
  // Whether the selfie camera is turned round to the player (half a turn, give or take).
  bool selfieFacesPlayer() const;

  static void defineOperations(gx::Operations<PlayerController>& ops);

 private:
  void makeHandAnchor();
};
