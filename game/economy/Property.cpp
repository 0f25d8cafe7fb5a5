/*
 * Turns the ownership flags into a save record and back, refusing a record of the wrong shape.
 */
#include "game/economy/Property.h"

#include "game/economy/SaveFields.h"

gx::save::SaveRecord Property::toRecord() const {
  return {"Property", SaveFields::kLibrary, {SaveFields::boolArray("RealEstate", RealEstate)}};
}

std::optional<Property> Property::fromRecord(const gx::save::SaveRecord& r, std::string& error) {
  Property p;
  // The list takes the record's length, which may differ from `kEntries`.
  if (!SaveFields::isClass(r, "Property", error) || !SaveFields::bools(r, "RealEstate", p.RealEstate, error))
    return std::nullopt;
  return p;
}
