#include "game/player/Grabber.h"

#include "engine/core/Managers.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "game/director/GameManager.h"
#include "game/player/PlayerHud.h"
#include "game/player/ViewRay.h"
#include "game/weapons/Shooter.h"
#include "game/weapons/Weapon.h"

void Grabber::onStart() { invokeRepeating("CheckPickup", kProbePeriod, kProbePeriod); }

void Grabber::CheckPickup() {
  PlayerHud* ui = gx::need<PlayerHud>();
  if (IsGrabbing) {
    // The button stays so the player can let go; the rest keep what they showed.
    if (ui) ui->ShowGrabButton(true);
    return;
  }
  bool money = false, buyWeapon = false, ammo = false, grab = false, door = false, property = false;
  inView = nullptr;
  gx::PhysicsWorld* physics = gx::physicsWorldOf(runtime());
  const glm::vec3 forward = transform().forward();
  // From a metre ahead, clear of the player's own capsule.
  auto hit = physics ? physics->raycast(transform().position() + forward, forward, static_cast<float>(grabDistance))
                     : std::nullopt;
  if (hit && hit->object) {
    inView = hit->object;
    const GameManager* gm = gx::need<GameManager>();
    const Shooter* shooter = gm ? gm->shooter.get() : nullptr;
    const Weapon* gun = shooter ? shooter->CurrentGun.get() : nullptr;
    const bool grenade = gun && gun->type == WeaponType::Grenade;
    const bool hand = gun && gun->type == WeaponType::Hand;
    const std::string& tag = hit->object->tag();
    money = tag == "Money";
    buyWeapon = tag == "WPN";
    ammo = (tag == "Ammo" && gun && !grenade && !hand) || (tag == "Nade" && grenade);
    grab = (tag == "Phzx" || tag == "NPC") && gun && gun->object().name() == "Slap_Rig";
    // A body without hands (the deer) buys no weapons, loads none and takes hold of nothing.
    if (shooter && !shooter->handsShown()) buyWeapon = ammo = grab = false;
    door = tag == "HDoor";
    property = tag == "Propt";
  }
  if (!ui) return;
  ui->ShowMoneyButton(money);
  ui->ShowWeaponBuyButton(buyWeapon);
  ui->ShowAmmoBuyButton(ammo);
  ui->ShowGrabButton(grab);
  ui->ShowDoorButton(door);
  ui->ShowGarageButtonButton(property);
}

gx::Object* Grabber::GetObjectInView() const {
  gx::PhysicsWorld* physics = gx::physicsWorldOf(runtime());
  if (!physics) return nullptr;
  auto hit = ViewRay::cast(*physics, object().root(), transform().position(), transform().forward(),
                           static_cast<float>(grabDistance), grabLayer);
  return hit ? hit->object : nullptr;
}

void Grabber::defineOperations(gx::Operations<Grabber>& ops) { ops.add("CheckPickup", &Grabber::CheckPickup); }
