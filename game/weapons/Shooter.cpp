/*
 * Runs the weapons in the player's hands: each frame it reads the weapon keys, turns a held fire
 * button into timed shots or reloads, and eases the camera's field of view. A shot goes from Gun
 * to Shoot, which casts a ray, hands a hit to react and then adds kick, effects and noise; the
 * launcher ends in launchRocket. Guns, currGunId and CurrentGun are shared by nearly all of this,
 * and the last two must change together. Delayed steps are called by name and so have to be
 * registered in defineOperations.
 */
#include "game/weapons/Shooter.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Managers.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/vehicle/Wheel.h"
#include "game/director/GameManager.h"
#include "game/player/Look.h"
#include "game/player/PlayerController.h"
#include "game/player/TouchControls.h"
#include "game/player/ViewRay.h"
#include "game/population/ManAI.h"
#include "game/startup/Comfort.h"
#include "game/weapons/Rocket.h"
#include "game/weapons/Weapon.h"
#include "game/world/FxManager.h"
#include "game/world/Interactable.h"

namespace {

void playHit(glm::vec3 point) {
  if (auto* fx = gx::need<FxManager>()) fx->PlayHit(point, false);
}

void playBlood(glm::vec3 point) {
  if (auto* fx = gx::need<FxManager>()) fx->PlayBloodPs(point);
}

}  // namespace

void Shooter::onCreate() {
  cam = object().get<gx::Camera>();
  look = object().get<Look>();
}

void Shooter::onStart() {
  const Comfort comfort = Comfort::read(runtime().prefs());
  // The kick in SetFOV is added to this chosen view, and the view returns to it afterwards.
  restFOV = tarFOV = comfort.fov;
  viewKick = comfort.cameraShake;
  if (cam) cam->fieldOfView = restFOV;
  gx::World& world = object().world();
  if (!Firetouch)
    if (gx::Object* fire = world.find("Firetouch")) Firetouch = fire->get<TouchControls>();
  if (Guns.empty()) {
    gx::Log::error("Shooter: no weapons to hold; the fire button does nothing");
    return;
  }
  // A gun still in the shop is not in the hand at the start either.
  for (size_t tries = 0; tries < Guns.size() && Guns[static_cast<size_t>(currGunId)] &&
                         Guns[static_cast<size_t>(currGunId)]->IsLocked; ++tries)
    currGunId = (currGunId + 1) % static_cast<int>(Guns.size());
  // If each gun is locked, the loop above has made a full lap and currGunId is back at its first
  // value, so that gun is shown all the same.
  for (size_t i = 0; i < Guns.size(); ++i)
    if (Guns[i]) show(*Guns[i], static_cast<int>(i) == currGunId);
  CurrentGun = Guns[static_cast<size_t>(currGunId)];
  if (CurrentGun) CurrentGun->UpdateBulletCounter();
}

void Shooter::onFrame() {
  // No hands, no weapons: the deer's body carries none, and the human's arms that hold them
  // are hidden while it is played.
  if (!handsShown()) return;
  const gx::Input& in = runtime().input();
  // Desktop keys for the weapon-change buttons: E and X step, 1 to 6 pick.
  if (in.keyPressedThisFrame(gx::Key::E)) SwitchWeapon(true);
  if (in.keyPressedThisFrame(gx::Key::X)) SwitchWeapon(false);
  // The keys follow the length of Guns, up to nine; selectWeapon refuses a locked entry.
  for (int i = 0; i < static_cast<int>(Guns.size()) && i < 9; ++i)
    if (in.keyPressedThisFrame(static_cast<gx::Key>(static_cast<int>(gx::Key::Num1) + i))) selectWeapon(i);
  Gun();
  LerpFOV();
}

void Shooter::Gun() {
  // Recoil is cleared at the start of each pass, so a value set by Shoot or SetEndRecoil lasts
  // only until the next one.
  if (look) look->SetRecoil(0.f);
  if (!CurrentGun) return;
  Weapon& gun = *CurrentGun;
  if (Firetouch && Firetouch->pressed && gun.CanShoot) {
    timer += runtime().time().deltaTime();
    // The timer restarts from 0, so shots fall on whole frames: with a gap of 0.15 and frames of
    // 0.02 it passes the gap at 0.16, on every eighth frame.
    if (timer > gun.timeGap) {
      if (gun.loadedBullets <= 0)
        gun.Reload();
      else
        Shoot();
      // Reset after a reload call as well, so an empty gun held on fire asks again once per gap
      // and not on every frame.
      timer = 0.f;
    }
  } else if (timer != kIdleTimer && !isInvoking("ResetTimer")) {
    // Tapping cannot beat the rate of fire: idle comes back only once the gap has run out.
    invoke("ResetTimer", gun.timeGap - timer);
  }
}

void Shooter::Shoot() {
  if (!CurrentGun) return;
  Weapon& gun = *CurrentGun;
  float reach = static_cast<float>(gun.range);
  GameManager* gm = gx::need<GameManager>();
  // A player scaled above 1 in height punches twice as far: a range of 2 becomes 4.
  if (gun.type == WeaponType::Hand && gm && gm->player && gm->player->transform().lossyScale().y > 1.f) reach *= 2.f;
  const glm::vec3 forward = transform().forward();
  if (auto hit = castShot(forward, reach)) react(*hit, forward);

  // With viewKick off, neither the field of view nor the recoil moves; the shot itself is
  // unchanged.
  if (viewKick) startSequence(SetFOV());
  // The launcher is left out because launchRocket counts its round and schedules its reload.
  if (gun.type != WeaponType::launcher) gun.ShootGunFx();
  if (gun.type == WeaponType::Grenade) totalGrenades = gun.ammo;
  if (look && viewKick) {
    look->SetRecoil(gun.recoil);
    invoke("SetEndRecoil", kRecoilSeconds);
  }
  // Blows with the hand scare nobody; the second argument tells a grenade from the other weapons.
  if (gun.type != WeaponType::Hand && gm) gm->ScarePeople(transform().position(), gun.type == WeaponType::Grenade);
  if (gun.type == WeaponType::launcher) launchRocket();
}

std::optional<gx::RaycastHit> Shooter::castShot(glm::vec3 forward, float reach) {
  gx::PhysicsWorld* physics = gx::physicsWorldOf(runtime());
  // No physics world counts as a miss, and Shoot still carries on with the effects and the noise.
  if (!physics) return std::nullopt;
  return ViewRay::cast(*physics, object().root(), transform().position(), forward, reach, layers);
}

// Chooses the response by the tag of what was hit. It uses CurrentGun unchecked, so the caller
// must have made sure there is one, as Shoot does.
void Shooter::react(const gx::RaycastHit& hit, glm::vec3 forward) {
  Weapon& gun = *CurrentGun;
  const bool hand = gun.type == WeaponType::Hand;
  // The collider's tag goes first; a hit without a collider must carry an object.
  const std::string& tag = hit.collider ? hit.collider->tag() : hit.object->tag();
  const float force = static_cast<float>(gun.damageForce);
  if (tag == "PPL") {
    ManAI* man = hit.object ? hit.object->getInParent<ManAI>() : nullptr;
    // A blow by hand is passed to the weapon and ends here, without the damage and blood that
    // follow for a bullet.
    if (hand) {
      if (man) gun.BulletHitTheMan(true, *man);
      return;
    }
    if (man) {
      const bool headshot = man->IsHeadHit(hit.point);
      // A headshot doubles the damage: 20 becomes 40.
      man->TakeDamage(headshot ? 2 * gun.gunDamage : gun.gunDamage, forward * force, headshot);
    }
    playBlood(hit.point);
  } else if (tag == "NPC") {
    // Without a rigid body there is nothing to push, so the hit gets the ordinary impact effect
    // and no blood.
    if (!hit.rigidBody) {
      playHit(hit.point);
      return;
    }
    if (hand) {
      gun.BulletHitTheMan(true, *hit.rigidBody);
      return;
    }
    hit.rigidBody->addForce(forward * force, gx::ForceMode::Impulse);
    playBlood(hit.point);
  } else if (tag == "Wheel") {
    if (auto* wheel = hit.object->get<gx::Wheel>()) wheel->deflate();
    playHit(hit.point);
  } else if (tag == "Phzx") {
    gx::RigidBody* body = hit.collider ? hit.collider->attachedRigidBody() : nullptr;
    // A prop without a body gets one on its first hit, so it can be knocked away from then on.
    if (!body) body = &hit.object->add<gx::RigidBody>();
    // The velocity is set outright, so mass plays no part and earlier motion is lost: a
    // damageForce of 50 gives a speed of 10.
    body->setVelocity(forward * force / 5.f);
    playHit(hit.point);
  } else if (tag == "Act") {
    // Interactables answer for themselves; the shot leaves no mark on them.
    if (auto* prop = hit.object->getInParent<Interactable>()) prop->Interact(hit.point);
  } else {
    playHit(hit.point);
  }
}

void Shooter::launchRocket() {
  Weapon& gun = *CurrentGun;
  if (!rocket) {
    gx::Log::warn("Shooter: the launcher has no rocket to fire");
  } else {
    Rocket* flying = rocket.get();
    // An active scene rocket is still in flight, so a copy is fired and the first one keeps its
    // course.
    if (rocket->object().activeSelf()) {
      gx::Object& copy = object().world().instantiate(rocket->object());
      flying = copy.get<Rocket>();
      if (flying) flying->DestroyOnCollision = true;
    } else {
      // It must be active before it flies, because Rocket ignores trigger contacts while inactive.
      rocket->object().setActive(true);
    }
    if (flying) flying->Fire();
  }
  // The round is spent and the reload scheduled even when there was no rocket to fire.
  gun.loadedBullets -= 1;
  gun.UpdateBulletCounter();
  if (gun.fakeRocket) gun.fakeRocket->setActive(false);
  gun.invoke("LoadMagazine", gun.timeGap);
}

// Only the target changes here; LerpFOV moves the camera toward it. With a rest view of 75 and a
// shootFOV of 55, the target is 70 until the wait ends.
gx::Sequence Shooter::SetFOV() {
  // The weapons' kicks are told from the game's own view of 60 degrees; a wider view kicks
  // by as many degrees.
  tarFOV = restFOV + (CurrentGun ? CurrentGun->shootFOV - kRestFOV : 0.f);
  co_await gx::waitSeconds(kKickSeconds);
  tarFOV = restFOV;
}

void Shooter::LerpFOV() {
  // Each frame closes a share of the remaining gap, so the view moves quickly at first and then
  // settles.
  if (cam) cam->fieldOfView = gx::math::lerp(cam->fieldOfView, tarFOV, runtime().time().deltaTime() * kFovEase);
}

void Shooter::SetEndRecoil() {
  // The opposite of the push Shoot gave. The gun is read when the delay ends, so after a switch it
  // is the new gun's recoil.
  if (look && CurrentGun) look->SetRecoil(-CurrentGun->recoil);
}

// Gun compares the timer with this same constant to tell that no further reset is needed.
void Shooter::ResetTimer() { timer = kIdleTimer; }

// Judged by the gun's parent object; with no gun, or a gun without a parent, the hands count as
// shown.
bool Shooter::handsShown() const {
  const gx::Object* holder = CurrentGun ? CurrentGun->object().parent() : nullptr;
  return !holder || holder->activeInHierarchy();
}

HeldWeapon::Held Shooter::held() const {
  if (!CurrentGun) return Held::Nothing;
  if (CurrentGun->type == WeaponType::Grenade) return Held::Grenade;
  return CurrentGun->type == WeaponType::Hand ? Held::Hand : Held::Gun;
}

bool Shooter::holdsSlapRig() const { return CurrentGun && CurrentGun->object().name() == "Slap_Rig"; }

// The slap is whatever sits in the first slot; its type is not checked. SlapDamage and SetSlap
// rely on the same slot.
bool Shooter::HasSlap() const { return !Guns.empty() && Guns.front(); }

int Shooter::SlapDamage() const { return HasSlap() ? Guns.front()->gunDamage : 0; }

void Shooter::SetSlap(int damage, int force) {
  if (!HasSlap()) return;
  Weapon& first = *Guns.front();
  first.gunDamage = damage;
  first.damageForce = force;
}

// Gives null when the player, its look or a Shooter beside that look is missing, so callers must
// check.
Shooter* Shooter::of(const PlayerController* player) {
  return player && player->look ? player->look->object().get<Shooter>() : nullptr;
}

void Shooter::show(Weapon& gun, bool on) {
  gun.object().setActive(on);
  if (gun.icon) gun.icon->setActive(on);
}

// The index must be valid and its entry filled. Callers hide the old gun first, since only the new
// one is touched here.
void Shooter::select(int index) {
  currGunId = index;
  CurrentGun = Guns[static_cast<size_t>(index)];
  show(*CurrentGun, true);
  // A gun put away while it could not shoot is ready again when drawn.
  CurrentGun->CanShoot = true;
  CurrentGun->UpdateBulletCounter();
}

void Shooter::SwitchWeapon(bool next) {
  if (Guns.empty()) return;
  const int n = static_cast<int>(Guns.size());
  show(*Guns[static_cast<size_t>(currGunId)], false);
  int id = currGunId;
  // At most one lap: with every other entry locked the search comes back to where it began.
  for (int tries = 0; tries < n; ++tries) {
    // Wraps at both ends: with six guns, next from 5 gives 0 and back from 0 gives 5.
    id = next ? (id + 1) % n : (id == 0 ? n - 1 : id - 1);
    if (!Guns[static_cast<size_t>(id)]->IsLocked) break;
  }
  select(id);
  Weapon& gun = *CurrentGun;
  if (gun.type == WeaponType::Grenade) {
    totalGrenades = gun.ammo;
    // The last grenade is in the hand as long as it is loaded, reserve or none.
    gun.HideHandGrenade(gun.loadedBullets <= 0);
  }
}

// Goes to the first slot without the lock test that selectWeapon makes.
void Shooter::SwitchAK() {
  if (Guns.empty()) return;
  show(*Guns[static_cast<size_t>(currGunId)], false);
  select(0);
}

bool Shooter::selectWeapon(int index) {
  // Checked before anything is hidden, so a refused pick leaves the held weapon as it was.
  if (index < 0 || index >= static_cast<int>(Guns.size()) || Guns[static_cast<size_t>(index)]->IsLocked) return false;
  // Hiding comes before select: if the same gun is picked again, the other order would leave it
  // hidden.
  show(*Guns[static_cast<size_t>(currGunId)], false);
  select(index);
  return true;
}

void Shooter::defineOperations(gx::Operations<Shooter>& ops) {
  // These names must match the strings given to invoke in Shoot and Gun.
  ops.add("SetEndRecoil", &Shooter::SetEndRecoil);
  ops.add("ResetTimer", &Shooter::ResetTimer);
  ops.add("SwitchAK", &Shooter::SwitchAK);
}
