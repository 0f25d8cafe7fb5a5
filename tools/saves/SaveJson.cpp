/*
 * Converts between a decoded save record and JSON, and tests the raw bytes of a save file. toJson
 * walks the record's members generically, while fromJson fills a GunSave, Money or Property and
 * lets that class's toRecord build the result. The helpers in the anonymous namespace each turn
 * one JSON value into C++ data or put the reason for refusing it in error.
 */
#include "tools/saves/SaveJson.h"

#include <climits>

#include <fmt/format.h>

#include "engine/save/RecordReader.h"
#include "game/economy/GunSave.h"
#include "game/economy/Money.h"
#include "game/economy/Property.h"

using nlohmann::json;

namespace {

// A bad element stops the loop with out partly filled, so fromJson drops the whole object on
// false.
bool flags(const json& fields, const char* name, std::vector<bool>& out, std::string& error) {
  const auto it = fields.find(name);
  if (it == fields.end() || !it->is_array()) {
    error = fmt::format("\"{}\" must be a list of true/false", name);
    return false;
  }
  out.clear();
  for (const json& v : *it) {
    if (!v.is_boolean()) {
      error = fmt::format("\"{}\" holds {}, not true or false", name, v.dump());
      return false;
    }
    out.push_back(v.get<bool>());
  }
  return true;
}

bool number(const json& v, const char* name, int32_t& out, std::string& error) {
  // The unsigned test is needed because get<int64_t>() wraps huge values: 18446744073709551615
  // reads as -1 and would pass the range test before it. 3.0 is refused as well, since it parses
  // as a float.
  if (!v.is_number_integer() || v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX ||
      (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX))) {
    error = fmt::format("\"{}\" holds {}, not a whole number from {} to {}", name, v.dump(), INT32_MIN, INT32_MAX);
    return false;
  }
  out = static_cast<int32_t>(v.get<int64_t>());
  return true;
}

bool numbers(const json& fields, const char* name, std::vector<int32_t>& out, std::string& error) {
  const auto it = fields.find(name);
  if (it == fields.end() || !it->is_array()) {
    error = fmt::format("\"{}\" must be a list of whole numbers", name);
    return false;
  }
  out.clear();
  for (const json& v : *it) {
    int32_t n = 0;
    if (!number(v, name, n, error)) return false;
    out.push_back(n);
  }
  return true;
}

}  // namespace

json SaveJson::toJson(const gx::save::SaveRecord& record) {
  json fields = json::object();
  for (const gx::save::SaveMember& m : record.members) {
    const bool flag = m.type == gx::save::Primitive::Boolean;
    // Values are held as int32_t even for flags, so the member's type picks the form: 1 becomes
    // true in a Boolean member and stays 1 in another.
    const auto value = [flag](int32_t v) { return flag ? json(v != 0) : json(v); };
    if (!m.array) {
      fields[m.name] = value(m.values.empty() ? 0 : m.values.front());
    } else if (m.null) {
      fields[m.name] = nullptr;
    } else {
      // Starting from json::array() keeps an empty list as []; a default json would come out as
      // null, like the null array above.
      json list = json::array();
      for (int32_t v : m.values) list.push_back(value(v));
      fields[m.name] = list;
    }
  }
  return {{"record", record.className}, {"library", record.libraryName}, {"fields", fields}};
}

std::optional<gx::save::SaveRecord> SaveJson::fromJson(const std::string& kind, const json& in, std::string& error) {
  if (!in.is_object()) {
    error = "the JSON must be an object";
    return std::nullopt;
  }
  // The contains test must come first, since operator[] on a const json requires the key to exist.
  // Without a "record" key, kind alone decides.
  if (in.contains("record") && in["record"] != kind) {
    error = fmt::format("the JSON holds a {}, not a {}", in["record"].dump(), kind);
    return std::nullopt;
  }
  const json& fields = in.contains("fields") ? in["fields"] : in;
  if (!fields.is_object()) {
    error = "\"fields\" must be an object";
    return std::nullopt;
  }
  if (kind == "GunSave") {
    GunSave s;
    if (!flags(fields, "boughtGuns", s.boughtGuns, error) || !numbers(fields, "ammo", s.ammo, error))
      return std::nullopt;
    return s.toRecord();
  }
  if (kind == "Money") {
    Money m;
    // number() fills error for a bad value, so an error still empty here means the key is absent;
    // the caller must pass error in empty.
    if (!fields.contains("TotalMoney") || !number(fields["TotalMoney"], "TotalMoney", m.TotalMoney, error)) {
      if (error.empty()) error = "\"TotalMoney\" is missing";
      return std::nullopt;
    }
    return m.toRecord();
  }
  if (kind == "Property") {
    Property p;
    if (!flags(fields, "RealEstate", p.RealEstate, error)) return std::nullopt;
    return p.toRecord();
  }
  error = fmt::format("unknown kind \"{}\" (GunSave, Money or Property)", kind);
  return std::nullopt;
}

std::optional<gx::save::SaveRecord> SaveJson::check(const std::string& fileName, const std::string& bytes,
                                                    std::string& error) {
  auto record = gx::save::RecordReader::decode(bytes, error);
  if (!record) return std::nullopt;
  // A file name other than these three passes on decoding alone.
  bool ok = true;
  if (fileName == "GunSave.zarnu") ok = GunSave::fromRecord(*record, error).has_value();
  if (fileName == "BankSave.zarnu") ok = Money::fromRecord(*record, error).has_value();
  if (fileName == "PDealer.zarnu") ok = Property::fromRecord(*record, error).has_value();
  if (!ok) return std::nullopt;
  return record;
}
