/*
 * Carries the balance to and from its save record.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/save/SaveRecord.h"

// The bank file's record: the balance.
class Money {
 public:
  static constexpr const char* kFile = "/BankSave.zarnu";

  int32_t TotalMoney = 0;

  gx::save::SaveRecord toRecord() const;
  // Empty when the record doesn't fit, with the reason left in `error`.
  static std::optional<Money> fromRecord(const gx::save::SaveRecord& r, std::string& error);
};
