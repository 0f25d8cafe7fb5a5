#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/save/SaveRecord.h"

// The gun file's record: which shop slots are owned and the rounds each slot holds.
class GunSave {
 public:
  static constexpr const char* kFile = "/GunSave.zarnu";
  static constexpr size_t kEntries = 15;

  std::vector<bool> boughtGuns = std::vector<bool>(kEntries, false);
  std::vector<int32_t> ammo = std::vector<int32_t>(kEntries, 0);

  gx::save::SaveRecord toRecord() const;
  static std::optional<GunSave> fromRecord(const gx::save::SaveRecord& r, std::string& error);
};
