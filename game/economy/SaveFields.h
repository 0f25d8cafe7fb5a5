#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/save/SaveRecord.h"

// Reading and building the fields of the game's save records, by name and type, so that a
// file of another class or with a field of the wrong shape is told apart from a good one.
class SaveFields {
 public:
  // Our script library's name, written into every save file; readers do not look at it.
  static constexpr const char* kLibrary = "Gravlox";

  static bool isClass(const gx::save::SaveRecord& r, const char* name, std::string& error);
  // A missing array (stored as null) reads as empty.
  static bool bools(const gx::save::SaveRecord& r, const char* name, std::vector<bool>& out, std::string& error);
  static bool ints(const gx::save::SaveRecord& r, const char* name, std::vector<int32_t>& out, std::string& error);
  static bool int32(const gx::save::SaveRecord& r, const char* name, int32_t& out, std::string& error);

  static gx::save::SaveMember boolArray(const char* name, const std::vector<bool>& values);
  static gx::save::SaveMember intArray(const char* name, const std::vector<int32_t>& values);
  static gx::save::SaveMember int32Value(const char* name, int32_t value);
};
