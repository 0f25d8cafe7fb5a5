/*
 * Turns the owned flags and rounds into a save record and back, giving nothing for a record that
 * doesn't fit.
 */
#include "game/economy/GunSave.h"

#include "game/economy/SaveFields.h"

gx::save::SaveRecord GunSave::toRecord() const {
  return {"GunSave", SaveFields::kLibrary,
          {SaveFields::boolArray("boughtGuns", boughtGuns), SaveFields::intArray("ammo", ammo)}};
}

std::optional<GunSave> GunSave::fromRecord(const gx::save::SaveRecord& r, std::string& error) {
  GunSave s;
  // The checks stop at the first failure, so the error tells of that one.
  if (!SaveFields::isClass(r, "GunSave", error) || !SaveFields::bools(r, "boughtGuns", s.boughtGuns, error) ||
      !SaveFields::ints(r, "ammo", s.ammo, error))
    return std::nullopt;
  return s;
}
