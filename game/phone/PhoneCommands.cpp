/*
 * Registers three state sections on the console, each a callback that builds JSON from the live
 * scene whenever it is asked for. Nothing is kept between calls: managers are looked up afresh, so
 * a section is null while an object it cannot do without is absent. The phone and selfie sections
 * start from the ITovo, the cheats section from the GameManager.
 */
#include "game/phone/PhoneCommands.h"

#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/core/Managers.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/director/GameManager.h"
#include "game/phone/ITovo.h"
#include "game/phone/PhoneSlide.h"
#include "game/phone/Selfie.h"
#include "game/phone/ShareImage.h"
#include "game/player/PlayerController.h"
#include "game/population/AIManager.h"
#include "game/weapons/Shooter.h"
#include "game/weapons/Weapon.h"

namespace {

// A null reference counts as not shown, so optional elements can be passed unchecked.
bool shown(const gx::Ref<gx::Object>& o) { return o && o->activeInHierarchy(); }

nlohmann::json phone() {
  const ITovo* p = gx::need<ITovo>();
  if (!p) return nullptr;
  // "shown" is the direction of the slide: it turns true as soon as the phone starts to come up,
  // so a phone at rest on screen needs "settled" as well. Without a body it reads as not shown and
  // settled.
  return {{"shown", p->body && p->body->heading()},
          {"settled", !p->body || p->body->settled()},
          {"app", p->openApp()},
          {"carLocked", p->CarLock && p->CarLock->activeSelf()}};
}

// Reads the values in effect on the world's objects. Only a missing GameManager makes the whole
// section null; other gaps give 0 or null for their own entry.
nlohmann::json cheats(gx::Runtime& rt) {
  const GameManager* gm = gx::need<GameManager>();
  if (!gm) return nullptr;
  nlohmann::json out;
  const gx::PhysicsWorld* physics = gx::physicsWorldOf(rt);
  out["gravity"] = physics ? physics->gravity().y : 0.f;
  const PlayerController* p = gm->player.get();
  out["playerScale"] = p ? p->transform().localScale().y : 0.f;
  out["walkSpeed"] = p && p->controller ? p->controller->walkSpeed() : 0.f;
  const Shooter* shooter = Shooter::of(p);
  const Weapon* first = shooter && !shooter->Guns.empty() ? shooter->Guns.front().get() : nullptr;
  out["slap"] = first ? nlohmann::json{{"gunDamage", first->gunDamage}, {"damageForce", first->damageForce}} : nullptr;
  nlohmann::json people = nullptr;
  if (const AIManager* ai = gx::need<AIManager>())
    for (const auto& person : ai->alivePeople)
      if (person) {
        // The first living person stands for the whole crowd.
        people = person->transform().localScale().y;
        break;
      }
  out["peopleScale"] = people;
  return out;
}

nlohmann::json selfie(gx::Runtime& rt) {
  const ITovo* phone = gx::need<ITovo>();
  const GameManager* gm = gx::need<GameManager>();
  const PlayerController* p = gm ? gm->player.get() : nullptr;
  if (!phone || !p || !p->selfieCam) return nullptr;
  const ShareImage* share = phone->shareImg.get();
  const Selfie* body = p->selfieTovo ? p->selfieTovo->get<Selfie>() : nullptr;
  // The hat index is -1 until a hat is chosen, so it is checked against both ends before it is
  // cast and used.
  return {{"on", phone->selfieOn()},
          {"facing", p->selfieFacesPlayer() ? "player" : "away"},
          {"yaw", p->selfieCam->transform().localEulerAngles().y},
          {"fov", p->selfieCam->fieldOfView},
          {"inverse", p->controller && p->controller->inverseDirection()},
          {"bodyShown", shown(p->selfieTovo)},
          {"hat", body && body->hat() >= 0 && static_cast<size_t>(body->hat()) < body->headware.size() &&
                          body->headware[static_cast<size_t>(body->hat())]
                      ? body->headware[static_cast<size_t>(body->hat())]->name()
                      : ""},
          {"previewShown", shown(phone->viewPic)},
          {"processing", share && share->isProcessing},
          {"lastPhoto", share && share->prepared() ? share->url : ""},
          {"timeScale", rt.time().timeScale()}};
}

}  // namespace

// Two callbacks hold the runtime by reference, so it must outlive them.
void PhoneCommands::registerAll(gx::Runtime& rt) {
  rt.console().addState("phone", [] { return phone(); });
  rt.console().addState("cheats", [&rt] { return cheats(rt); });
  rt.console().addState("selfie", [&rt] { return selfie(rt); });
}
