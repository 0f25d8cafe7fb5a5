/*
 * Gives the console one command that switches the player's weapon and two read-only state
 * sections, one for the weapon in hand and one for the object being carried. Each call looks the
 * player up afresh through the GameManager, so no pointer is kept across a scene change. With no
 * player the command fails with a message, while the state sections report null.
 */
#include "game/weapons/WeaponCommands.h"

#include <charconv>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/CommandArgs.h"
#include "engine/core/Console.h"
#include "engine/core/Managers.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics/RigidBody.h"
#include "game/director/GameManager.h"
#include "game/player/Grabber.h"
#include "game/player/PlayerController.h"
#include "game/weapons/Shooter.h"
#include "game/weapons/Weapon.h"

namespace {

const char* typeName(WeaponType t) {
  switch (t) {
    case WeaponType::Rifle: return "Rifle";
    case WeaponType::ShotGun: return "ShotGun";
    case WeaponType::Hand: return "Hand";
    case WeaponType::Pistol: return "Pistol";
    case WeaponType::Grenade: return "Grenade";
    case WeaponType::launcher: return "launcher";
  }
  // Reached only by a value outside the enum, such as a bad number cast from stored data.
  return "?";
}

Shooter* shooter() {
  GameManager* gm = gx::need<GameManager>();
  return Shooter::of(gm ? gm->player.get() : nullptr);
}

gx::CommandResult weapon(const gx::Console::Args& args) {
  Shooter* s = shooter();
  if (!s || !s->CurrentGun) return gx::CommandResult::fail("weapon: no player holding weapons in this scene");
  if (args.size() != 1) return gx::CommandResult::fail("usage: weapon next|prev|INDEX");
  const std::string& what = args[0];
  if (what == "next" || what == "prev") {
    s->SwitchWeapon(what == "next");
  } else {
    // The upper bound follows the size of Guns, so six weapons give a range of 0 to 5. A locked
    // weapon lies inside that range and is refused by selectWeapon instead.
    const int last = static_cast<int>(s->Guns.size()) - 1;
    if (!s->selectWeapon(gx::CommandArgs::integer(what, "INDEX", 0, last)))
      return gx::CommandResult::fail(fmt::format("weapon: weapon {} is not unlocked", what));
  }
  return gx::CommandResult::done(s->CurrentGun->object().name());
}

nlohmann::json state() {
  Shooter* s = shooter();
  if (!s || !s->CurrentGun) return nullptr;
  const Weapon& w = *s->CurrentGun;
  return {{"index", s->currGunId},     {"name", w.object().name()}, {"type", typeName(w.type)},
          {"loaded", w.loadedBullets}, {"ammo", w.ammo},            {"canShoot", w.CanShoot},
          {"grenades", s->totalGrenades}};
}

nlohmann::json grabState() {
  const GameManager* gm = gx::need<GameManager>();
  const PlayerController* p = gm ? gm->player.get() : nullptr;
  if (!p) return nullptr;
  const Grabber* g = p->gb.get();
  // The flag comes from the Grabber and the object from the player's own reference, so each is
  // reported even when the other is unset.
  const gx::RigidBody* held = p->grabbedRB.get();
  return {{"holding", g && g->IsGrabbing}, {"object", held ? nlohmann::json(held->object().name()) : nullptr}};
}

}  // namespace

void WeaponCommands::registerAll(gx::Runtime& rt) {
  gx::Console& c = rt.console();
  c.add("weapon", "weapon next|prev|INDEX: switch the player's weapon", weapon);
  c.addState("weapon", state);
  c.addState("grab", grabState);
}
