#include "game/player/Grabber.h"

#include "engine/core/Managers.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "game/player/HeldWeapon.h"
#include "game/player/PlayerHud.h"
#include "game/player/ViewRay.h"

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
    // The weapons sit on this camera too.
    const HeldWeapon* hands = object().get<HeldWeapon>();
    const HeldWeapon::Held held = hands ? hands->held() : HeldWeapon::Held::Nothing;
    const bool grenade = held == HeldWeapon::Held::Grenade;
    const std::string& tag = hit->object->tag();
    money = tag == "Money";
    buyWeapon = tag == "WPN";
    ammo = (tag == "Ammo" && held == HeldWeapon::Held::Gun) || (tag == "Nade" && grenade);
    grab = (tag == "Phzx" || tag == "NPC") && hands && hands->holdsSlapRig();
    // A body without hands (the deer) buys no weapons, loads none and takes hold of nothing.
    if (hands && !hands->handsShown()) buyWeapon = ammo = grab = false;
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
