#include "content/onfoot/WeaponRack.h"

#include <string>

#include "content/cast/CastLibrary.h"
#include "content/cast/CastTags.h"
#include "content/cast/WeaponModel.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/ContentFolder.h"
#include "engine/core/Managers.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/fx/ParticlePresets.h"
#include "engine/fx/ParticleSystem.h"
#include "game/director/GameManager.h"
#include "game/hud/HudBuilder.h"
#include "game/weapons/HeldWeaponMotion.h"
#include "game/weapons/Rocket.h"
#include "game/weapons/Shooter.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponName.h"
#include "game/weapons/WeaponNumbers.h"

namespace {

std::shared_ptr<gx::AudioClip> sound(const char* file) { return gx::AudioClip::load(gx::contentFile(file)); }

gx::ParticleSystem& effect(gx::World& world, gx::Object& on, const char* name, glm::vec3 at, gx::ParticleSettings s) {
  gx::Object& o = world.create(name, &on);
  o.setLayer(gx::cast::kHeldWeaponLayer);
  o.transform().setLocalPosition(at);
  return o.add<gx::ParticleSystem>(std::move(s));
}

// A puff that drifts off the muzzle and thins out; one per shot, never a lasting plume.
gx::ParticleSettings gunSmoke() {
  gx::ParticleSettings s;
  s.duration = 0.1f;
  s.playOnEnable = false;
  s.bursts = {{0.f, 5}};
  s.coneAngle = 12.f;
  s.radius = 0.01f;
  s.lifetime = {0.5f, 0.9f};
  s.speed = {0.3f, 0.8f};
  s.size = {0.04f, 0.08f};
  s.colour = {0.75f, 0.75f, 0.75f, 0.35f};
  s.colourAtEnd = {1.f, 1.f, 1.f, 0.f};
  s.sizeAtEnd = 5.f;
  s.gravity = -0.03f;
  s.drag = 1.5f;
  return s;
}

// One spent case thrown out to the right, falling away under the view.
gx::ParticleSettings shellCase(WeaponType type) {
  gx::ParticleSettings s;
  s.duration = 0.05f;
  s.playOnEnable = false;
  s.bursts = {{0.f, 1}};
  s.coneAngle = 15.f;
  s.lifetime = {0.5f, 0.7f};
  s.speed = {1.5f, 2.5f};
  s.size = type == WeaponType::ShotGun ? glm::vec2(0.035f, 0.035f) : glm::vec2(0.022f, 0.022f);
  s.colour = type == WeaponType::ShotGun ? glm::vec4(0.8f, 0.15f, 0.1f, 1.f) : glm::vec4(0.85f, 0.65f, 0.25f, 1.f);
  s.gravity = 1.f;
  return s;
}

// Lights up with the flash mesh: the muzzle's object is switched on for each shot.
gx::ParticleSettings muzzleGlow() {
  gx::ParticleSettings s = gx::ParticlePresets::muzzleFlash();
  s.playOnEnable = true;
  return s;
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

}  // namespace

void WeaponRack::addIcons(Shooter& shooter) {
  for (const auto& gun : shooter.Guns)
    if (gun && !gun->icon) gun->icon = HudBuilder::weaponIcon(shooter.object().world(), weaponName(gun->type));
}

void WeaponRack::equip(Shooter& shooter) {
  gx::Object& eyes = shooter.object();
  gx::World& world = eyes.world();
  gx::CastLibrary cast(world);
  const WeaponNumbers numbers = WeaponNumbers::load(gx::contentFile("data/weapons.toml"));
  const auto reloadSound = sound("sounds/reload.wav");
  // In the human's arms when the scene gives him some: they go with his body.
  gx::Object* arms = eyes.findChild("ArmRig");
  gx::Object& holder = world.create("WeaponHolder", arms ? arms : &eyes);

  for (int i = 0; i < WeaponNumbers::kKinds; ++i) {
    const auto type = static_cast<WeaponType>(i);
    const gx::WeaponDesign& design = gx::WeaponModel::design(static_cast<gx::WeaponKind>(i));
    gx::Object& model = cast.weapon(design.kind);
    gx::Object& held = world.instantiate(model, &holder);
    world.destroy(model);
    held.transform().setLocalPosition(design.hold);
    held.add<HeldWeaponMotion>();
    // Numbers go in before the weapon's first enable, which loads its magazine.
    held.setActive(false);
    auto& gun = held.add<Weapon>();
    gun.type = type;
    numbers.applyTo(gun);
    gun.bang = sound(shotSound(type));
    gun.reload = reloadSound;
    gun.icon = HudBuilder::weaponIcon(world, weaponName(type));
    gx::Object* tip = held.findChild("Muzzle");
    if (type == WeaponType::Hand) {
      gun.fakeGrenade = tip;
    } else if (type == WeaponType::Grenade) {
      gun.fakeGrenade = held.findChild("HandGrenade");
      // It draws no flash; it is what makes a throw pull the pin with its sound.
      gun.muzzle = tip;
    } else if (tip) {
      gun.muzzle = tip;
      effect(world, *tip, "Glow", glm::vec3(0.f), muzzleGlow());
      gun.smoke = effect(world, held, "Smoke", design.muzzle, gunSmoke());
      if (type != WeaponType::launcher) {
        gx::ParticleSystem& shell = effect(world, held, "Shell", design.ejection, shellCase(type));
        // Out to the right and a little up and back.
        shell.transform().setLocalEulerAngles({-35.f, 100.f, 0.f});
        gun.shell = shell;
      }
    }
    if (type == WeaponType::launcher) gun.fakeRocket = held.findChild("LoadedRocket");
    shooter.Guns.push_back(gun);
  }

  // The director throws copies of this; the scene may bring its own. A scene that arms the
  // player before its director exists hands the director one itself.
  if (GameManager* gm = gx::maybe<GameManager>(); gm && !gm->grenade) gm->grenade = cast.grenade();

  gx::Object& model = cast.rocket();
  gx::Object& flying = world.instantiate(model);
  world.destroy(model);
  flying.setActive(false);
  auto& rocket = flying.add<Rocket>();
  rocket.rocketSpawn = shooter.Guns[static_cast<size_t>(WeaponType::launcher)]->fakeRocket;
  shooter.rocket = rocket;
}
