/*
 * Builds the player's weapons at run time and hands them to the Shooter: one held weapon per kind
 * under a holder on the camera, plus one inactive rocket for the launcher. Each kind's cast model
 * is instantiated, given a Weapon with its numbers, sounds and icon and the effects that kind
 * uses, then appended to Guns. The loop runs in enum order, so a WeaponType value doubles as an
 * index into Guns, provided the list is empty when equip starts.
 */
#include "game/weapons/WeaponRack.h"

#include <string>

#include "content/cast/CastLibrary.h"
#include "content/cast/CastTags.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/fx/ParticlePresets.h"
#include "engine/fx/ParticleSystem.h"
#include "game/director/GameManager.h"
#include "game/hud/HudBuilder.h"
#include "game/weapons/Rocket.h"
#include "game/weapons/Shooter.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponNumbers.h"

namespace {

constexpr glm::vec3 kHolderOffset{0.2f, -0.28f, 0.3f};

std::shared_ptr<gx::AudioClip> sound(const char* file) { return gx::AudioClip::load(gx::contentFile(file)); }

gx::Ref<gx::ParticleSystem> effect(gx::World& world, gx::Object& at, const char* name, gx::ParticleSettings s) {
  // Effects wait for the weapon's own play calls; left on, this would set them off whenever the
  // weapon's object is enabled.
  s.playOnEnable = false;
  gx::Object& o = world.create(name, &at);
  o.setLayer(gx::cast::kHeldWeaponLayer);
  return o.add<gx::ParticleSystem>(std::move(s));
}

const char* shotSound(WeaponType type) {
  switch (type) {
    case WeaponType::Rifle: return "sounds/rifle.wav";
    case WeaponType::ShotGun: return "sounds/shotgun.wav";
    case WeaponType::Hand: return "sounds/punch.wav";
    case WeaponType::Pistol: return "sounds/pistol.wav";
    case WeaponType::Grenade: return "sounds/grenade_pin.wav";
    case WeaponType::launcher: return "sounds/rocket_launch.wav";
  }
  return "sounds/pistol.wav";
}

// As the HUD shows it between the weapon-change arrows.
const char* shownName(WeaponType type) {
  switch (type) {
    case WeaponType::Rifle: return "步枪";
    case WeaponType::ShotGun: return "霰弹枪";
    case WeaponType::Hand: return "拳头";
    case WeaponType::Pistol: return "手枪";
    case WeaponType::Grenade: return "手雷";
    case WeaponType::launcher: return "火箭筒";
  }
  return "?";
}

}  // namespace

void WeaponRack::equip(Shooter& shooter) {
  gx::Object& eyes = shooter.object();
  gx::World& world = eyes.world();
  gx::CastLibrary cast(world);
  const WeaponNumbers numbers = WeaponNumbers::load(gx::contentFile("data/weapons.toml"));
  const auto reloadSound = sound("sounds/reload.wav");
  // Low and to the right of the view, far enough ahead to clear the camera's near plane.
  gx::Object& holder = world.create("WeaponHolder", &eyes);
  holder.transform().setLocalPosition(kHolderOffset);

  for (int i = 0; i < WeaponNumbers::kKinds; ++i) {
    const auto type = static_cast<WeaponType>(i);
    // The same index is cast to both enums, so WeaponKind has to list its kinds in WeaponType's
    // order.
    gx::Object& model = cast.weapon(static_cast<gx::WeaponKind>(i));
    gx::Object& held = world.instantiate(model, &holder);
    world.destroy(model);
    // Numbers go in before the weapon's first enable, which loads its magazine.
    held.setActive(false);
    auto& gun = held.add<Weapon>();
    // The type must be set before applyTo, which picks its table entry by it; a new Weapon starts
    // as a Rifle and would get the rifle's numbers.
    gun.type = type;
    numbers.applyTo(gun);
    gun.bang = sound(shotSound(type));
    gun.reload = reloadSound;
    gun.icon = HudBuilder::weaponIcon(world, shownName(type));
    gx::Object* tip = held.findChild("Muzzle");
    if (type == WeaponType::Hand) {
      // For the bare hand this is a position: PlayShot puts the blood effect there when a punch
      // lands.
      gun.fakeGrenade = tip;
    } else if (type == WeaponType::Grenade) {
      gun.fakeGrenade = held.findChild("HandGrenade");
    } else if (tip) {
      gun.muzzle = tip;
      // The effects hang from the tip's parent, because the tip itself is the flash that is
      // switched off between shots and would take its children with it.
      gx::Object& barrel = *tip->parent();
      gun.smoke = effect(world, barrel, "Smoke", gx::ParticlePresets::smoke());
      if (type != WeaponType::launcher) gun.shell = effect(world, barrel, "Shell", gx::ParticlePresets::hitSparks());
    }
    if (type == WeaponType::launcher) gun.fakeRocket = held.findChild("LoadedRocket");
    shooter.Guns.push_back(gun);
  }

  // The director throws copies of this; the scene may bring its own.
  if (GameManager::Instance && !GameManager::Instance->grenade) GameManager::Instance->grenade = cast.grenade();

  gx::Object& model = cast.rocket();
  gx::Object& flying = world.instantiate(model);
  world.destroy(model);
  flying.setActive(false);
  auto& rocket = flying.add<Rocket>();
  // The launcher sits at index 5, which holds only while the six weapons added above are the first
  // in Guns.
  rocket.rocketSpawn = shooter.Guns[static_cast<size_t>(WeaponType::launcher)]->fakeRocket;
  shooter.rocket = rocket;
}
