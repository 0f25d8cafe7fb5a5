#include "game/weapons/Weapon.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/core/Managers.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/TextTable.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "game/director/GameManager.h"
#include "game/player/PlayerHud.h"
#include "game/population/ManAI.h"
#include "game/startup/MyPlayerPrefs.h"
#include "game/weapons/Shooter.h"
#include "game/world/AudioManager.h"
#include "game/world/FxManager.h"

namespace {

void playGlobal(const std::shared_ptr<gx::AudioClip>& clip) {
  if (!clip) return;
  if (AudioManager* audio = gx::need<AudioManager>()) audio->PlayGlobalAudio(clip);
}

void show(const gx::Ref<gx::Object>& o, bool on) {
  if (o) o->setActive(on);
}

}  // namespace

void Weapon::onCreate() {
  if (!anim) anim = object().get<gx::Animator>();
}

// The first activation enables before it starts, so a weapon that begins empty loads twice;
// the save loader's extra magazine per weapon counts on exactly that.
void Weapon::onEnable() {
  if (loadedBullets <= 0) LoadMagazine();
}

void Weapon::onStart() {
  if (type == WeaponType::Grenade) ammo = runtime().prefs().getInt(MyPlayerPrefs::grenades, kDefaultGrenades);
  LoadMagazine();
}

void Weapon::LoadMagazine() {
  if (ammo >= magSize) {
    loadedBullets = magSize;
    ammo -= magSize;
  } else {
    loadedBullets = ammo;
    ammo = 0;
  }
  CanShoot = true;
  UpdateBulletCounter();
  if (type == WeaponType::launcher) show(fakeRocket, true);
}

// An empty weapon with no reserve stays ready: the fire button then does nothing at all.
void Weapon::Reload() {
  if (ammo <= 0) return;
  if (type != WeaponType::Grenade && anim) anim->setTrigger("Reload");
  CanShoot = false;
}

std::string Weapon::counterText() const {
  if (type == WeaponType::Hand) return gx::text("weapons.kUnlimited");
  return fmt::format("{}/{}", loadedBullets, ammo);
}

void Weapon::UpdateBulletCounter() {
  // A weapon put away can still reload on its timer (the launcher's delayed reload); the
  // counter belongs to the one in hand.
  const GameManager* gm = gx::need<GameManager>();
  const Shooter* holder = Shooter::of(gm ? gm->player.get() : nullptr);
  if (holder && holder->CurrentGun && holder->CurrentGun.get() != this) return;
  if (auto* hud = gx::need<PlayerHud>()) hud->UpdateBulletCounterText(counterText());
}

void Weapon::ShootGunFx() {
  if (anim) anim->setTrigger("Shoot");
  if (type == WeaponType::Hand) return;
  if (muzzle) {
    // The shotgun's pump animation throws its shell itself.
    if (type != WeaponType::ShotGun && shell) shell->play();
    Muzzle();
    if (smoke) smoke->play();
    playGlobal(bang);
  }
  loadedBullets -= 1;
  UpdateBulletCounter();
}

void Weapon::Muzzle() {
  show(muzzle, true);
  invoke("ResetMuzzle", kFlashSeconds);
}

// A fresh roll about the barrel each time, so successive flashes do not look stamped; a
// turn about any other axis would point the flash back at the player.
void Weapon::ResetMuzzle() {
  if (!muzzle) return;
  muzzle->setActive(false);
  const float roll = static_cast<float>(runtime().random().range(0, 360));
  muzzle->transform().setLocalEulerAngles({0.f, 0.f, roll});
}

void Weapon::BulletHitTheMan(bool pending, ManAI& target) {
  hitThisTime = pending;
  man = target;
}

void Weapon::BulletHitTheMan(bool pending, gx::RigidBody& target) {
  hitThisTime = pending;
  rb = target;
}

// The punch lands when the animation's fist arrives, not when the button went down.
void Weapon::PlayShot() {
  if (!hitThisTime) return;
  const glm::vec3 push = transform().forward() * static_cast<float>(damageForce);
  if (man) {
    man->TakeDamage(gunDamage, push, false);
    man = nullptr;
  } else if (rb) {
    rb->addForce(push, gx::ForceMode::Impulse);
    rb = nullptr;
  }
  if (FxManager* fx = fakeGrenade ? gx::need<FxManager>() : nullptr) fx->PlayBloodPs(fakeGrenade->transform().position());
  playGlobal(bang);
  hitThisTime = false;
}

void Weapon::PlayReload() { playGlobal(reload); }

void Weapon::DropShell() {
  if (shell) shell->play();
}

// Walking forward while throwing adds up to one more throwPow.
void Weapon::SpawnGrenade() {
  show(fakeGrenade, false);
  const float v = std::clamp(runtime().input().axis("Vertical"), 0.f, 1.f);
  const float speed = static_cast<float>(throwPow) + v * static_cast<float>(throwPow);
  if (GameManager* gm = fakeGrenade ? gx::need<GameManager>() : nullptr)
    gm->SpawnGrenade(*fakeGrenade, transform().forward() * speed, explosionDelay);
}

void Weapon::ShowHandGrenade() {
  LoadMagazine();
  CanShoot = true;
  if (loadedBullets > 0) show(fakeGrenade, true);
}

void Weapon::HideHandGrenade(bool hide) { show(fakeGrenade, !hide); }

void Weapon::defineOperations(gx::Operations<Weapon>& ops) {
  ops.add("LoadMagazine", &Weapon::LoadMagazine);
  ops.add("ResetMuzzle", &Weapon::ResetMuzzle);
  ops.add("PlayReload", &Weapon::PlayReload);
  ops.add("DropShell", &Weapon::DropShell);
  ops.add("PlayShot", &Weapon::PlayShot);
  ops.add("SpawnGrenade", &Weapon::SpawnGrenade);
  ops.add("ShowHandGrenade", &Weapon::ShowHandGrenade);
}
