#include "game/weapons/WeaponNumbers.h"

#include <fmt/format.h>
#include <toml++/toml.h>

#include "engine/core/Log.h"
#include "game/weapons/Weapon.h"

WeaponNumbers WeaponNumbers::builtIn() {
  // Indexed by WeaponType. The hand's reserve only keeps its one round loaded: it never
  // spends it.
  return {{{
      {"rifle", WeaponType::Rifle, false, 0.1f, 2.f, 1.2f, 64.f, 25, 150, 150, 10, 30, 120, 60},
      {"shotgun", WeaponType::ShotGun, false, 0.8f, 2.f, 4.f, 70.f, 80, 400, 40, 10, 6, 24, 12},
      {"hand", WeaponType::Hand, false, 0.5f, 2.f, 0.f, 62.f, 15, 200, 2, 10, 1, 1000000, 0},
      {"pistol", WeaponType::Pistol, false, 0.3f, 2.f, 2.f, 66.f, 20, 100, 100, 10, 12, 48, 24},
      {"grenade", WeaponType::Grenade, false, 1.f, 2.f, 0.f, 60.f, 0, 0, 0, 12, 1, 6, 3},
      {"launcher", WeaponType::launcher, false, 1.5f, 2.f, 5.f, 75.f, 100, 800, 200, 10, 1, 5, 3},
  }}};
}

namespace {

template <class T>
void read(const toml::table& t, std::string_view key, T& out, const std::string& where, bool& ok) {
  const toml::node* n = t.get(key);
  if (!n) return;
  if constexpr (std::is_same_v<T, bool>) {
    if (auto v = n->value<bool>()) return void(out = *v);
  } else if constexpr (std::is_same_v<T, float>) {
    if (auto v = n->value<double>()) return void(out = static_cast<float>(*v));
  } else {
    if (auto v = n->value<int64_t>()) return void(out = static_cast<T>(*v));
  }
  gx::Log::error(fmt::format("{}:{}: '{}' has the wrong type; the built-in weapon numbers stand", where,
                             n->source().begin.line, key));
  ok = false;
}

}  // namespace

WeaponNumbers WeaponNumbers::load(const std::filesystem::path& file) {
  WeaponNumbers numbers = builtIn();
  toml::table root;
  try {
    root = toml::parse_file(file.string());
  } catch (const toml::parse_error& e) {
    gx::Log::error(fmt::format("{}:{}:{}: {}; the built-in weapon numbers stand", file.string(),
                               e.source().begin.line, e.source().begin.column, e.description()));
    return numbers;
  }
  WeaponNumbers loaded = numbers;
  bool ok = true;
  for (Entry& e : loaded.entries) {
    const toml::table* t = root[e.key].as_table();
    if (!t) continue;
    read(*t, "locked", e.locked, file.string(), ok);
    read(*t, "timeGap", e.timeGap, file.string(), ok);
    read(*t, "explosionDelay", e.explosionDelay, file.string(), ok);
    read(*t, "recoil", e.recoil, file.string(), ok);
    read(*t, "shootFOV", e.shootFOV, file.string(), ok);
    read(*t, "gunDamage", e.gunDamage, file.string(), ok);
    read(*t, "damageForce", e.damageForce, file.string(), ok);
    read(*t, "range", e.range, file.string(), ok);
    read(*t, "throwPow", e.throwPow, file.string(), ok);
    read(*t, "magSize", e.magSize, file.string(), ok);
    read(*t, "ammo", e.ammo, file.string(), ok);
    read(*t, "shopAmmo", e.shopAmmo, file.string(), ok);
  }
  return ok ? loaded : numbers;
}

void WeaponNumbers::applyTo(Weapon& w) const {
  const Entry& e = of(w.type);
  w.IsLocked = e.locked;
  w.timeGap = e.timeGap;
  w.explosionDelay = e.explosionDelay;
  w.recoil = e.recoil;
  w.shootFOV = e.shootFOV;
  w.gunDamage = e.gunDamage;
  w.damageForce = e.damageForce;
  w.range = e.range;
  w.throwPow = e.throwPow;
  w.magSize = e.magSize;
  w.ammo = e.ammo;
  w.shopAmmo = e.shopAmmo;
}
