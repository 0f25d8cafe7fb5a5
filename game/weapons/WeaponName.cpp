/*
 * Looks up the player-facing name of a weapon kind in the text table; a value outside the enum
 * gets the Unknown entry instead of failing.
 */
#include "game/weapons/WeaponName.h"

#include "engine/core/TextTable.h"

const std::string& weaponName(WeaponType type) {
  switch (type) {
    case WeaponType::Rifle: return gx::text("weapons.Rifle");
    case WeaponType::ShotGun: return gx::text("weapons.ShotGun");
    case WeaponType::Hand: return gx::text("weapons.Hand");
    case WeaponType::Pistol: return gx::text("weapons.Pistol");
    case WeaponType::Grenade: return gx::text("weapons.Grenade");
    case WeaponType::launcher: return gx::text("weapons.launcher");
  }
  return gx::text("weapons.Unknown");
}
