#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gx::save {

// The element types a save file may carry, numbered as the record stream numbers them.
enum class Primitive : uint8_t { Boolean = 1, Int32 = 8 };

// One field of the saved object: a single value or a one-dimensional array of one primitive
// type. Booleans are kept as 0 and 1 so every field has the same shape.
struct SaveMember {
  std::string name;
  Primitive type = Primitive::Int32;
  bool array = false;
  bool null = false;  // an array field that holds no array at all
  std::vector<int32_t> values;
};

// The one object a save file holds, with the fields in the order they are stored.
struct SaveRecord {
  std::string className;
  std::string libraryName;
  std::vector<SaveMember> members;

  const SaveMember* member(const std::string& name) const {
    for (const SaveMember& m : members)
      if (m.name == name) return &m;
    return nullptr;
  }
};

}  // namespace gx::save
