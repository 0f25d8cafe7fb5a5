/*
 * Turns the balance into a save record with one number and back; a record of another class or
 * without that number gives nothing and sets the error.
 */
#include "game/economy/Money.h"

#include "game/economy/SaveFields.h"

gx::save::SaveRecord Money::toRecord() const {
  return {"Money", SaveFields::kLibrary, {SaveFields::int32Value("TotalMoney", TotalMoney)}};
}

std::optional<Money> Money::fromRecord(const gx::save::SaveRecord& r, std::string& error) {
  Money m;
  if (!SaveFields::isClass(r, "Money", error) || !SaveFields::int32(r, "TotalMoney", m.TotalMoney, error))
    return std::nullopt;
  return m;
}
