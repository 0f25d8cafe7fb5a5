#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/save/SaveRecord.h"

// A save file's record as JSON and back, for support and modders: the record's class, its
// library, and each field by name.
class SaveJson {
 public:
  static nlohmann::json toJson(const gx::save::SaveRecord& record);
  // kind is GunSave, Money or Property; the JSON is what toJson gives (or just its "fields").
  // Every field the record needs must be there with the right type and in range.
  static std::optional<gx::save::SaveRecord> fromJson(const std::string& kind, const nlohmann::json& json,
                                                      std::string& error);
  // The one check for a file: it decodes, and it holds the record its name says.
  static std::optional<gx::save::SaveRecord> check(const std::string& fileName, const std::string& bytes,
                                                   std::string& error);
};
