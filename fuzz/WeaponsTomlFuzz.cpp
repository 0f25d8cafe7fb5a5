// The weapons' data file damaged any way: every number the game takes from it is finite
// and usable (no empty magazine, no NaN recoil).
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/core/Log.h"
#include "fuzz/FuzzFolder.h"
#include "game/weapons/WeaponNumbers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gx::Log::setEcho(false);
  const auto file = FuzzFolder::write("weapons.toml", {reinterpret_cast<const char*>(data), size});
  const WeaponNumbers numbers = WeaponNumbers::load(file);
  for (const WeaponNumbers::Entry& e : numbers.entries) {
    for (float f : {e.timeGap, e.explosionDelay, e.recoil, e.shootFOV})
      if (!std::isfinite(f) || f < 0.f) __builtin_trap();
    if (e.magSize < 1 || e.ammo < 0 || e.shopAmmo < 0 || e.range < 0) __builtin_trap();
  }
  gx::Log::clearRecent();
  return 0;
}
