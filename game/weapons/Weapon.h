#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/weapons/WeaponType.h"

namespace gx {
class Animator;
class AudioClip;
class Object;
class ParticleSystem;
class RigidBody;
}  // namespace gx

class ManAI;

// One thing the player can hold: a gun, the bare hand, the hand grenade or the launcher.
// Its animation clips call back into it (reload end, punch impact, throw release).
class Weapon : public gx::Component {
 public:
  static constexpr int kDefaultGrenades = 6;
  static constexpr float kFlashSeconds = 0.05f;

  WeaponType type = WeaponType::Rifle;
  bool IsLocked = false;
  gx::Ref<gx::ParticleSystem> shell, smoke;
  gx::Ref<gx::Object> muzzle, fakeGrenade, fakeRocket, icon;
  float timeGap = 0.1f;
  float explosionDelay = 2.f;
  float recoil = 0.f;
  float shootFOV = 70.f;
  int gunDamage = 20;
  int damageForce = 100;
  int range = 100;
  int throwPow = 10;
  int loadedBullets = 0;
  int magSize = 6;
  int ammo = 100;
  int shopAmmo = 0;
  bool CanShoot = false;
  std::shared_ptr<gx::AudioClip> bang, reload;
  gx::Ref<gx::Animator> anim;
  bool hitThisTime = false;
  gx::Ref<ManAI> man;
  gx::Ref<gx::RigidBody> rb;

  void onCreate() override;
  void onEnable() override;
  void onStart() override;

  void Reload();
  void ShootGunFx();
  void UpdateBulletCounter();
  std::string counterText() const;
  void BulletHitTheMan(bool pending, ManAI& target);
  void BulletHitTheMan(bool pending, gx::RigidBody& target);
  void HideHandGrenade(bool hide);
  void LoadMagazine();
  void Muzzle();
  void ResetMuzzle();

  // Clip events.
  void PlayReload();
  void DropShell();
  void PlayShot();
  void SpawnGrenade();
  void ShowHandGrenade();

  static void defineOperations(gx::Operations<Weapon>& ops);
};
