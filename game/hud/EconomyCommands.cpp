/*
 * Adds the save and buy commands and the inventory state section to the console. A purchase goes
 * through the player's own path rather than changing the inventory directly: buy finds the thing
 * and the button that sells it, walkUpTo places and turns the player, the grabber looks at what is
 * in view, and press taps the button if it came up. Each step depends on the one before, and the
 * first that fails ends the command with its reason.
 */
#include "game/hud/EconomyCommands.h"

#include <array>
#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/core/Managers.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Text.h"
#include "game/director/GameManager.h"
#include "game/economy/GunId.h"
#include "game/economy/GunSave.h"
#include "game/economy/Inventory.h"
#include "game/economy/Money.h"
#include "game/economy/Property.h"
#include "game/economy/PropertyDealer.h"
#include "game/hud/UIManager.h"
#include "game/player/Grabber.h"
#include "game/player/Look.h"
#include "game/player/PlayerController.h"
#include "game/vehicles/Garage.h"
#include "game/weapons/Shooter.h"
#include "game/weapons/Weapon.h"

namespace {

using gx::CommandResult;

// Guns and dealers keep an entry for an empty slot, so their position in the list equals the slot
// number; realGuns and garages leave empty ones out and are told apart by their slot or id.
nlohmann::json inventoryState(const Inventory& inv) {
  nlohmann::json guns = nlohmann::json::array(), real = nlohmann::json::array(), dealers = nlohmann::json::array(),
                 garages = nlohmann::json::array();
  for (size_t i = 0; i < inv.guns.size(); ++i) {
    const GunId* g = inv.guns[i].get();
    // There may be fewer labels than guns; a gun without one reports an empty label.
    const gx::Text* label = i < inv.gunText.size() ? inv.gunText[i].get() : nullptr;
    guns.push_back({{"slot", i},
                    {"name", g ? g->object().name() : ""},
                    {"price", g ? g->price : 0},
                    {"bought", g && g->bought},
                    {"label", label ? label->text : ""}});
  }
  for (size_t i = 0; i < inv.RealGuns.size(); ++i)
    if (const Weapon* w = inv.RealGuns[i].get())
      real.push_back({{"slot", i}, {"ammo", w->ammo}, {"loaded", w->loadedBullets}, {"locked", w->IsLocked}});
  for (size_t i = 0; i < inv.Dealers.size(); ++i)
    dealers.push_back({{"slot", i}, {"bought", inv.Dealers[i] && inv.Dealers[i]->bought}});
  for (const auto& g : inv.garages)
    if (g) garages.push_back({{"id", g->garageId}, {"parkedCar", g->parkedCar}});
  return {{"guns", guns}, {"realGuns", real}, {"dealers", dealers}, {"garages", garages}};
}

std::optional<size_t> slotOf(const std::string& s) {
  // Digits only and at most four of them, so stoul can neither throw nor overflow: "12" gives 12,
  // while "", "-1" and "12345" give nothing.
  if (s.empty() || s.size() > 4 || s.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  return static_cast<size_t>(std::stoul(s));
}

// Finds the weapon by identity in the shooter's own list, because selectWeapon takes an index into
// that list and not a shop slot. False means the weapon is not there or could not be selected.
bool hold(Shooter& shooter, const Weapon* weapon) {
  for (size_t i = 0; i < shooter.Guns.size(); ++i)
    if (shooter.Guns[i].get() == weapon) return shooter.selectWeapon(static_cast<int>(i));
  return false;
}

// Stands the player on the floor a couple of metres from the thing, on a side from which it
// can be seen, and turns the view onto it, as a player walks up to a shelf.
bool walkUpTo(gx::Runtime& rt, PlayerController& player, gx::Object& target) {
  gx::PhysicsWorld* physics = gx::physicsWorldOf(rt);
  if (!physics || !player.look) return false;
  constexpr float kStandOff = 2.5f, kCentreAboveFloor = 0.95f;
  const gx::Transform& t = target.transform();
  const glm::vec3 at = t.position();
  // Taken before the player moves, so the view from each spot can be tested without putting him
  // there; he stays where he was if no side will do.
  const glm::vec3 eyeOffset = player.look->transform().position() - player.transform().position();
  const std::array<glm::vec3, 4> sides{t.forward(), -t.forward(), t.right(), -t.right()};
  for (glm::vec3 side : sides) {
    side.y = 0.f;
    // A side that points almost straight up or down has nothing left once flattened, and
    // normalising it would divide by nearly zero. This happens with a thing lying on its back.
    if (glm::length(side) < 0.1f) continue;
    const glm::vec3 spot = at + glm::normalize(side) * kStandOff;
    // Starts 3 m above the thing's height and reaches 8 m down, so it finds a floor as far as 5 m
    // below the thing.
    const auto floor = physics->raycast(spot + glm::vec3(0.f, 3.f, 0.f), {0.f, -1.f, 0.f}, 8.f);
    if (!floor) continue;
    const glm::vec3 centre = floor->point + glm::vec3(0.f, kCentreAboveFloor, 0.f);
    const glm::vec3 eye = centre + eyeOffset;
    const glm::vec3 d = at - eye;
    // The ray runs a metre past the thing's position, in case its surface lies behind that point.
    // The first hit has to be the thing itself, so a side with a wall or another object in between
    // is passed over.
    const auto seen = physics->raycast(eye, glm::normalize(d), glm::length(d) + 1.f);
    if (!seen || seen->object != &target) continue;
    player.transform().setPosition(centre);
    Look& look = *player.look;
    look.yaw = look.fYaw = std::atan2(d.x, d.z) * gx::math::kRadToDeg;
    // Pitch is positive looking down, hence the minus: a thing 1 m below the eye and 2.5 m away
    // gives about 21.8 degrees. Yaw is 0 towards +z and 90 towards +x.
    look.pitch = look.fPitch = -std::atan2(d.y, glm::length(glm::vec2(d.x, d.z))) * gx::math::kRadToDeg;
    // The transforms are turned here too, pitch on the view and yaw on the body, because buy calls
    // CheckPickup straight afterwards, within the same call.
    look.transform().setLocalRotation(gx::math::euler(look.fPitch, 0.f, 0.f));
    player.transform().setRotation(gx::math::euler(0.f, look.fYaw, 0.f));
    return true;
  }
  return false;
}

// The interface's own tap, which lays out what was switched on this frame before it aims.
CommandResult press(gx::Runtime& rt, const UIManager::Element& button) {
  return rt.console().execute("ui tap " + button->name());
}

// The slot has to be a valid number even for a grenade, which makes no use of it. A failure late
// in the sequence does not undo the earlier steps: the player may be left holding another weapon
// or standing in another place.
CommandResult buy(gx::Runtime& rt, const gx::Console::Args& a) {
  static const char* kUsage = "usage: buy gun|ammo|grenade|property SLOT";
  if (a.size() != 2) return CommandResult::fail(kUsage);
  const auto slot = slotOf(a[1]);
  Inventory* inv = gx::need<Inventory>();
  UIManager* ui = gx::need<UIManager>();
  GameManager* gm = gx::need<GameManager>();
  if (!slot) return CommandResult::fail(kUsage);
  Shooter* shooter = gm ? Shooter::of(gm->player.get()) : nullptr;
  if (!inv || !ui || !gm || !gm->player || !shooter || !ui->grabber) return CommandResult::fail("no shop in this scene");
  gx::Object* target = nullptr;
  UIManager::Element button;
  if (a[0] == "gun" || a[0] == "ammo") {
    if (*slot >= inv->guns.size() || !inv->guns[*slot]) return CommandResult::fail(fmt::format("no gun slot {}", *slot));
    if (a[0] == "gun") {
      target = &inv->guns[*slot]->object();
      button = ui->weaponBuyButton;
    } else {
      // Rounds are bought for the weapon in hand.
      if (!hold(*shooter, inv->RealGuns[*slot].get())) return CommandResult::fail("that gun is not the player's");
      target = rt.world().findWithTag("Ammo");
      button = ui->ammoButton;
    }
  } else if (a[0] == "grenade") {
    const Weapon* grenade = nullptr;
    for (const auto& w : shooter->Guns)
      if (w && w->type == WeaponType::Grenade) grenade = w.get();
    if (!hold(*shooter, grenade)) return CommandResult::fail("the player has no grenades to hold");
    target = rt.world().findWithTag("Nade");
    button = ui->ammoButton;
  } else if (a[0] == "property") {
    if (*slot >= inv->Dealers.size() || !inv->Dealers[*slot]) return CommandResult::fail(fmt::format("no property {}", *slot));
    target = &inv->Dealers[*slot]->object();
    button = ui->garageBtn;
  } else {
    return CommandResult::fail(kUsage);
  }
  // An inactive thing is turned down before the walk, so the player is not moved for nothing.
  if (!target || !target->activeInHierarchy()) return CommandResult::fail("nothing of that kind to look at here");
  if (!walkUpTo(rt, *gm->player, *target)) return CommandResult::fail(fmt::format("{} cannot be seen from anywhere near", target->name()));
  // Looks again from the new place at once; both the button test and the name in the failure
  // message rely on this result.
  ui->grabber->CheckPickup();
  if (!UIManager::shown(button)) {
    const gx::Object* seen = ui->grabber->inView.get();
    return CommandResult::fail(fmt::format("no buy button for what is in view ({})", seen ? seen->name() : "nothing"));
  }
  return press(rt, button);
}

}  // namespace

void EconomyCommands::registerAll(gx::Runtime& rt) {
  gx::Console& c = rt.console();
  c.add("save", "save the game as a save point does; prints the files", [](const gx::Console::Args& a) {
    if (!a.empty()) return CommandResult::fail("usage: save");
    Inventory* inv = gx::need<Inventory>();
    if (!inv) return CommandResult::fail("nothing to save in this scene");
    inv->SaveGameAll();
    std::string out;
    for (const char* name : {GunSave::kFile, Money::kFile, Property::kFile}) out += inv->path(name).string() + "\n";
    // Drops the newline after the last path.
    out.pop_back();
    return CommandResult::done(out);
  });
  c.add("buy", "gun|ammo|grenade|property SLOT: walk up to it, look at it and press its buy button",
        [&rt](const gx::Console::Args& a) { return buy(rt, a); });
  c.addState("inventory", [] {
    const Inventory* inventory = gx::need<Inventory>();
    // Without an inventory in the scene the section is a JSON null.
    return inventory ? inventoryState(*inventory) : nlohmann::json();
  });
}
