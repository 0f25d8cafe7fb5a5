#include "game/weapons/WeaponNumbers.h"

#include <fmt/format.h>
#include <toml++/toml.h>

#include <fstream>
#include <optional>
#include <sstream>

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

  template <class T>
  void read(const toml::table* t, std::string_view table, std::string_view key, T& out) {
    const toml::node* n = t ? t->get(key) : nullptr;
    if (!n) {
      if (complete_) fail(fmt::format("{}: [{}] has no '{}'", where_, table, key));
      return;
    }
    if constexpr (std::is_same_v<T, bool>) {
      if (auto v = n->value<bool>()) return void(out = *v);
    } else if constexpr (std::is_same_v<T, float>) {
      if (auto v = n->value<double>()) return void(out = static_cast<float>(*v));
    } else {
      if (auto v = n->value<int64_t>()) return void(out = static_cast<T>(*v));
    }
    fail(fmt::format("{}:{}: '{}' has the wrong type", where_, n->source().begin.line, key));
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
  toml::table root;
  try {
    root = toml::parse(text, where);
  } catch (const toml::parse_error& e) {
    gx::Log::error(fmt::format("{}:{}:{}: {}; the built-in weapon numbers stand", where, e.source().begin.line,
                               e.source().begin.column, e.description()));
    return std::nullopt;
  }
  WeaponNumbers numbers = base;
  Reader r(where, complete);
  for (WeaponNumbers::Entry& e : numbers.entries) {
    const toml::table* t = root[e.key].as_table();
    if (!t && !complete) continue;
    r.read(t, e.key, "locked", e.locked);
    r.read(t, e.key, "timeGap", e.timeGap);
    r.read(t, e.key, "explosionDelay", e.explosionDelay);
    r.read(t, e.key, "recoil", e.recoil);
    r.read(t, e.key, "shootFOV", e.shootFOV);
    r.read(t, e.key, "gunDamage", e.gunDamage);
    r.read(t, e.key, "damageForce", e.damageForce);
    r.read(t, e.key, "range", e.range);
    r.read(t, e.key, "throwPow", e.throwPow);
    r.read(t, e.key, "magSize", e.magSize);
    r.read(t, e.key, "ammo", e.ammo);
    r.read(t, e.key, "shopAmmo", e.shopAmmo);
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
