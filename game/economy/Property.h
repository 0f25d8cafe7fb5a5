#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/save/SaveRecord.h"

// The property file's record: which of the city's properties are owned.
class Property {
 public:
  static constexpr const char* kFile = "/PDealer.zarnu";
  static constexpr size_t kEntries = 10;

  std::vector<bool> RealEstate = std::vector<bool>(kEntries, false);

  gx::save::SaveRecord toRecord() const;
  static std::optional<Property> fromRecord(const gx::save::SaveRecord& r, std::string& error);
};
