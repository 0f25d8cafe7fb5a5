#include "game/weapons/WeaponNumbers.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/DataToml.h"
#include "engine/core/Log.h"
#include "game/weapons/Weapon.h"

std::string_view embeddedWeaponsToml();

namespace {

// Where each kind's numbers sit in the file, indexed by WeaponType.
constexpr std::array<std::pair<std::string_view, WeaponType>, WeaponNumbers::kKinds> kTables{{
    {"rifle", WeaponType::Rifle},
    {"shotgun", WeaponType::ShotGun},
    {"hand", WeaponType::Hand},
    {"pistol", WeaponType::Pistol},
    {"grenade", WeaponType::Grenade},
    {"launcher", WeaponType::launcher},
}};

// Reads the keys a table has over what `out` holds. With `complete`, a missing key is as
// wrong as a value of the wrong type: that is how the copy built into the game is held to
// naming every number.
class Reader {
 public:
  Reader(std::string_view where, bool complete) : where_(where), complete_(complete) {}
  bool ok() const { return ok_; }

  // A value of the right type but out of its range (a NaN recoil, an empty magazine, a
  // negative reserve) is logged with its range and that one number keeps the value it had;
  // the weapon code relies on these bounds (no overflow, no division by zero).
  template <class T>
  void read(const toml::table* t, std::string_view table, std::string_view key, T& out, double lo = 0,
            double hi = 0) {
    const toml::node* n = t ? t->get(key) : nullptr;
    if (!n) {
      if (complete_) fail(fmt::format("{}: [{}] has no '{}'", where_, table, key));
      return;
    }
    std::optional<double> number;
    if constexpr (std::is_same_v<T, bool>) {
      if (auto v = n->value<bool>()) return void(out = *v);
    } else if constexpr (std::is_same_v<T, float>) {
      number = n->value<double>();
    } else {
      if (n->is_integer()) number = static_cast<double>(n->as_integer()->get());
    }
    if (!number) return fail(fmt::format("{}:{}: '{}' has the wrong type", where_, n->source().begin.line, key));
    if (!std::isfinite(*number) || *number < lo || *number > hi) {
      gx::Log::error(fmt::format("{}:{}: '{}' = {} is out of range ({} to {}); its value {} stands", where_,
                                 n->source().begin.line, key, *number, lo, hi, out));
      return;
    }
    out = static_cast<T>(*number);
  }

 private:
  void fail(const std::string& problem) {
    gx::Log::error(problem + "; the built-in weapon numbers stand");
    ok_ = false;
  }
  std::string_view where_;
  bool complete_;
  bool ok_ = true;
};

// The numbers of `text` over `base`; nothing when the text cannot be used as a whole.
std::optional<WeaponNumbers> parse(std::string_view text, std::string_view where, const WeaponNumbers& base,
                                   bool complete) {
  std::string error;
  const std::optional<toml::table> parsed = gx::DataToml::parse(text, where, error);
  if (!parsed) {
    gx::Log::error(error + "; the built-in weapon numbers stand");
    return std::nullopt;
  }
  const toml::table& root = *parsed;
  WeaponNumbers numbers = base;
  Reader r(where, complete);
  for (WeaponNumbers::Entry& e : numbers.entries) {
    const toml::table* t = root[e.key].as_table();
    if (!t && !complete) continue;
    r.read(t, e.key, "locked", e.locked);
    r.read(t, e.key, "timeGap", e.timeGap, 0.01, 10);
    r.read(t, e.key, "explosionDelay", e.explosionDelay, 0.1, 30);
    r.read(t, e.key, "recoil", e.recoil, 0, 30);
    r.read(t, e.key, "shootFOV", e.shootFOV, 10, 120);
    r.read(t, e.key, "gunDamage", e.gunDamage, 0, 10000);
    r.read(t, e.key, "damageForce", e.damageForce, 0, 100000);
    r.read(t, e.key, "range", e.range, 0, 10000);
    r.read(t, e.key, "throwPow", e.throwPow, 0, 10000);
    r.read(t, e.key, "magSize", e.magSize, 1, 1000);
    r.read(t, e.key, "ammo", e.ammo, 0, 10000000);
    r.read(t, e.key, "shopAmmo", e.shopAmmo, 0, 100000);
  }
  if (!r.ok()) return std::nullopt;
  return numbers;
}

}  // namespace

WeaponNumbers WeaponNumbers::builtIn() {
  WeaponNumbers blank{};
  for (size_t i = 0; i < kTables.size(); ++i) {
    blank.entries[i].key = kTables[i].first;
    blank.entries[i].type = kTables[i].second;
  }
  // The shipped file as the game was built; a build whose copy lacks a number is caught by
  // the tests, so the blank numbers never reach a player.
  return parse(embeddedWeaponsToml(), "weapons.toml (built in)", blank, true).value_or(blank);
}

WeaponNumbers WeaponNumbers::load(const std::filesystem::path& file) {
  const WeaponNumbers numbers = builtIn();
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    gx::Log::error(fmt::format("{}: cannot be read; the built-in weapon numbers stand", file.string()));
    return numbers;
  }
  std::stringstream text;
  text << in.rdbuf();
  return parse(text.str(), file.string(), numbers, false).value_or(numbers);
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
