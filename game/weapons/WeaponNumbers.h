#pragma once

#include <array>
#include <filesystem>
#include <string_view>

#include "game/weapons/WeaponType.h"

class Weapon;

// The tunable numbers of each weapon kind, from content/data/weapons.toml. A missing or
// damaged file is logged and the built-in numbers stand, so the player is never unarmed;
// they are that same file, compiled into the game.
struct WeaponNumbers {
  static constexpr int kKinds = 6;

  struct Entry {
    std::string_view key;  // table name in the file
    WeaponType type;
    bool locked;
    float timeGap, explosionDelay, recoil, shootFOV;
    int gunDamage, damageForce, range, throwPow, magSize, ammo, shopAmmo;
    friend bool operator==(const Entry&, const Entry&) = default;
  };

  std::array<Entry, kKinds> entries;

  static WeaponNumbers builtIn();
  static WeaponNumbers load(const std::filesystem::path& file);
  const Entry& of(WeaponType type) const { return entries[static_cast<size_t>(type)]; }
  void applyTo(Weapon& weapon) const;
};
