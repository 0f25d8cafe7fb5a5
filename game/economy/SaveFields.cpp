/*
 * Builds and reads the typed fields of save records for the classes that are saved. Writers turn a
 * value into a member; readers look the member up by name, check its type and shape, and only then
 * copy it out. A reader that fails returns false, explains why in the error and leaves the output
 * as it was.
 */
#include "game/economy/SaveFields.h"

#include <fmt/format.h>

using gx::save::Primitive;
using gx::save::SaveMember;
using gx::save::SaveRecord;

namespace {

// Null covers both a missing field and one of the wrong kind, so callers need a single test. A
// lone number where a list is asked for is refused too.
const SaveMember* find(const SaveRecord& r, const char* name, Primitive type, bool array, std::string& error) {
  const SaveMember* m = r.member(name);
  if (!m) {
    error = fmt::format("{} has no field {}", r.className, name);
  } else if (m->type != type || m->array != array) {
    error = fmt::format("{}.{} is not {}", r.className, name,
                        array ? (type == Primitive::Boolean ? "a list of flags" : "a list of numbers") : "a number");
    m = nullptr;
  }
  return m;
}

}  // namespace

bool SaveFields::isClass(const SaveRecord& r, const char* name, std::string& error) {
  if (r.className == name) return true;
  error = fmt::format("it holds a {}, not a {}", r.className, name);
  return false;
}

bool SaveFields::bools(const SaveRecord& r, const char* name, std::vector<bool>& out, std::string& error) {
  const SaveMember* m = find(r, name, Primitive::Boolean, true, error);
  if (!m) return false;
  // Flags are stored as 32-bit numbers, and whatever isn't zero reads as true.
  out.assign(m->values.begin(), m->values.end());
  return true;
}

bool SaveFields::ints(const SaveRecord& r, const char* name, std::vector<int32_t>& out, std::string& error) {
  const SaveMember* m = find(r, name, Primitive::Int32, true, error);
  if (!m) return false;
  out = m->values;
  return true;
}

bool SaveFields::int32(const SaveRecord& r, const char* name, int32_t& out, std::string& error) {
  const SaveMember* m = find(r, name, Primitive::Int32, false, error);
  if (!m) return false;
  out = m->values.at(0);
  return true;
}

SaveMember SaveFields::boolArray(const char* name, const std::vector<bool>& values) {
  // The flags true, false, true are stored as 1, 0, 1.
  return {name, Primitive::Boolean, true, false, std::vector<int32_t>(values.begin(), values.end())};
}

SaveMember SaveFields::intArray(const char* name, const std::vector<int32_t>& values) {
  return {name, Primitive::Int32, true, false, values};
}

SaveMember SaveFields::int32Value(const char* name, int32_t value) {
  return {name, Primitive::Int32, false, false, {value}};
}
