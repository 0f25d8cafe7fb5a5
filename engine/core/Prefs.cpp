#include "engine/core/Prefs.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/TextSafety.h"

namespace gx {

namespace {

using nlohmann::json;

constexpr std::size_t kProblemsShown = 5;
constexpr std::size_t kEntryShown = 60;
// Our own file is two levels deep; a hand edit may add a few. Anything deeper is damage, and
// quoting or freeing it would go as deep on the stack.
constexpr int kDeepestNesting = 32;

// A bad entry can be a whole pasted document; the log gets its start, cut on a character edge.
std::string shortened(const json& entry) {
  return TextSafety::shortened(entry.dump(-1, ' ', false, json::error_handler_t::replace), kEntryShown);
}

// Counted on the raw text, before the parser builds anything.
bool nestedDeeperThan(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      if (++depth > limit) return true;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return false;
}

// Hand-edited files may say 3.0 for an int or 2 for a float; both are taken as meant.
std::optional<int> intFrom(const json& v) {
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(u);
    return std::nullopt;
  }
  if (v.is_number_integer()) {
    const auto i = v.get<std::int64_t>();
    if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) {
      return static_cast<int>(i);
    }
    return std::nullopt;
  }
  if (v.is_number_float()) {
    const double d = v.get<double>();
    if (std::isfinite(d) && d == std::trunc(d) && d >= std::numeric_limits<int>::min() &&
        d <= std::numeric_limits<int>::max()) {
      return static_cast<int>(d);
    }
  }
  return std::nullopt;
}

std::optional<float> floatFrom(const json& v) {
  if (!v.is_number()) return std::nullopt;
  const double d = v.get<double>();
  // Beyond the float range the conversion is undefined, not merely infinite.
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
    return std::nullopt;
  }
  return static_cast<float>(d);
}

// Past this many kept copies something keeps damaging the file; the next one stays in place.
constexpr int kMostDamagedCopies = 100000;

std::filesystem::path damagedName(const std::filesystem::path& file) {
  // An older damaged copy is evidence too: pick a free name instead of replacing it.
  std::filesystem::path candidate = file;
  candidate += ".damaged";
  for (int n = 2; n <= kMostDamagedCopies; ++n) {
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, ec))) return candidate;
    candidate = file;
    candidate += fmt::format(".damaged.{}", n);
  }
  return {};
}

}  // namespace

Prefs::Prefs(std::filesystem::path file) : file_(std::move(file)) {
  try {
    load();
  } catch (const std::exception& e) {
    values_.clear();
    Log::error(fmt::format("preferences {}: cannot load: {}", file_.string(), e.what()));
  }
}

Prefs::~Prefs() {
  try {
    flush();
  } catch (const std::exception& e) {
    Log::error(fmt::format("preferences {}: cannot save: {}", file_.string(), e.what()));
  }
}

void Prefs::load() {
  std::error_code ec;
  const auto status = std::filesystem::status(file_, ec);
  if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory) {
    // Not the same as a first run: the player's settings may well be there.
    protectDamaged_ = true;
    Log::error(fmt::format("preferences {}: cannot look at it ({}); starting from the defaults and leaving it as it is",
                           file_.string(), ec.message()));
    return;
  }
  if (!std::filesystem::exists(status)) return;  // first run
  if (std::filesystem::is_other(status)) {
    // A pipe or a device would block the start or feed it for ever; it is not ours to move.
    protectDamaged_ = true;
    Log::error(fmt::format("preferences {}: not a regular file; starting from the defaults and leaving it as it is",
                           file_.string()));
    return;
  }

  const std::optional<std::string> text = readWholeFile(file_);
  std::string problem;
  if (!text) {
    problem = "cannot read it";
  } else if (loadText(*text, problem)) {
    return;
  }
  setAside(problem);
}

// Keeps every good entry of a partly damaged file: one bad line in a hand-edited file should
// not cost the player their other settings. The whole file still goes aside as evidence.
bool Prefs::loadText(const std::string& text, std::string& problem) {
  if (nestedDeeperThan(text, kDeepestNesting)) {
    problem = fmt::format("nested deeper than {} levels", kDeepestNesting);
    return false;
  }
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::exception& e) {
    problem = fmt::format("not valid JSON ({})", TextSafety::shortened(e.what(), 200));
    return false;
  }
  if (!doc.is_object()) {
    problem = "the file is not a JSON object";
    return false;
  }
  const auto version = doc.find("version");
  if (version == doc.end() || !version->is_number_integer()) {
    problem = "it has no \"version\" number";
    return false;
  }
  if (version->get<std::int64_t>() != kVersion) {
    problem = fmt::format("unsupported version {}", version->dump());
    return false;
  }
  const auto prefs = doc.find("prefs");
  if (prefs == doc.end() || !prefs->is_object()) {
    problem = "it has no \"prefs\" object";
    return false;
  }

  std::vector<std::string> bad;
  for (const auto& [key, entry] : prefs->items()) {
    std::optional<Value> value;
    if (entry.is_object() && entry.size() == 1) {
      const std::string& type = entry.begin().key();
      const json& v = entry.begin().value();
      if (type == "int") {
        if (auto i = intFrom(v)) value.emplace(std::in_place_type<int>, *i);
      } else if (type == "float") {
        if (auto f = floatFrom(v)) value.emplace(std::in_place_type<float>, *f);
      } else if (type == "string") {
        if (v.is_string()) value.emplace(std::in_place_type<std::string>, v.get<std::string>());
      }
    }
    if (value) {
      values_.emplace(key, std::move(*value));
    } else {
      bad.push_back(fmt::format("\"{}\": {}", TextSafety::shortened(key, kEntryShown), shortened(entry)));
    }
  }
  if (bad.empty()) return true;

  problem = fmt::format("{} bad entr{} (each must be {{\"int\":n}}, {{\"float\":x}} or {{\"string\":\"s\"}}): ",
                        bad.size(), bad.size() == 1 ? "y" : "ies");
  for (std::size_t i = 0; i < bad.size() && i < kProblemsShown; ++i) {
    problem += (i ? ", " : "") + bad[i];
  }
  if (bad.size() > kProblemsShown) problem += ", ...";
  return false;
}

void Prefs::setAside(const std::string& problem) {
  const std::filesystem::path aside = damagedName(file_);
  std::error_code ec = std::make_error_code(std::errc::file_exists);
  if (!aside.empty()) std::filesystem::rename(file_, aside, ec);
  if (!ec) {
    // The file is gone from its place, so whatever was kept must be written back.
    dirty_ = !values_.empty();
    Log::error(fmt::format("preferences {}: damaged, {}; moved it to {} and {}", file_.string(),
                           problem, aside.string(),
                           values_.empty() ? "started empty"
                                           : fmt::format("kept {} good entries", values_.size())));
    return;
  }
  protectDamaged_ = true;
  Log::error(fmt::format("preferences {}: damaged, {}; cannot move it to {} ({}), so it will not "
                         "be overwritten this run",
                         file_.string(), problem, aside.string(), ec.message()));
}

int Prefs::getInt(const std::string& key, int def) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return def;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : def;
}

float Prefs::getFloat(const std::string& key, float def) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return def;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : def;
}

std::string Prefs::getString(const std::string& key, const std::string& def) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return def;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : def;
}

bool Prefs::hasKey(const std::string& key) const {
  return values_.count(key) != 0;
}

void Prefs::setInt(const std::string& rawKey, int value) {
  // Keys and texts come from consoles and hosts too; the file and the state stay valid UTF-8.
  const std::string key = TextSafety::validUtf8(rawKey);
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (const int* old = std::get_if<int>(&it->second); old && *old == value) return;
    it->second.emplace<int>(value);
  } else {
    values_.emplace(key, Value(std::in_place_type<int>, value));
  }
  dirty_ = true;
}

void Prefs::setFloat(const std::string& rawKey, float value) {
  // Keys and texts come from consoles and hosts too; the file and the state stay valid UTF-8.
  const std::string key = TextSafety::validUtf8(rawKey);
  if (!std::isfinite(value)) {
    Log::warn(fmt::format("preferences: refused to store {} under \"{}\"", value, key));
    return;
  }
  auto it = values_.find(key);
  if (it != values_.end()) {
    // Bitwise, so that 0 replacing -0 still counts as a change.
    const float* old = std::get_if<float>(&it->second);
    if (old && std::bit_cast<std::uint32_t>(*old) == std::bit_cast<std::uint32_t>(value)) return;
    it->second.emplace<float>(value);
  } else {
    values_.emplace(key, Value(std::in_place_type<float>, value));
  }
  dirty_ = true;
}

void Prefs::setString(const std::string& rawKey, const std::string& rawValue) {
  // Keys and texts come from consoles and hosts too; the file and the state stay valid UTF-8.
  const std::string key = TextSafety::validUtf8(rawKey);
  const std::string value = TextSafety::validUtf8(rawValue);
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (const std::string* old = std::get_if<std::string>(&it->second); old && *old == value) return;
    it->second.emplace<std::string>(value);
  } else {
    values_.emplace(key, Value(std::in_place_type<std::string>, value));
  }
  dirty_ = true;
}

void Prefs::deleteKey(const std::string& key) {
  if (values_.erase(key) != 0) dirty_ = true;
}

bool Prefs::flush() {
  if (!dirty_) return true;
  if (protectDamaged_) {
    Log::error(fmt::format("preferences {}: not saved, the damaged file there could not be set aside",
                           file_.string()));
    return false;
  }
  return writeFile();
}

bool Prefs::writeFile() {
  json prefs = json::object();
  for (const auto& [key, value] : values_) {
    if (const int* i = std::get_if<int>(&value)) {
      prefs[key] = {{"int", *i}};
    } else if (const float* f = std::get_if<float>(&value)) {
      // Via double, which nlohmann prints in the shortest form that reads back to the same
      // double, and so to the same float.
      prefs[key] = {{"float", static_cast<double>(*f)}};
    } else {
      prefs[key] = {{"string", std::get<std::string>(value)}};
    }
  }
  const json doc = {{"version", kVersion}, {"prefs", std::move(prefs)}};

  std::string text;
  try {
    text = doc.dump(2);
  } catch (const json::type_error&) {
    text = doc.dump(2, ' ', false, json::error_handler_t::replace);
    Log::warn(fmt::format("preferences {}: some keys or texts are not valid UTF-8; saved them "
                          "with replacement characters",
                          file_.string()));
  }
  text += '\n';

  std::string error;
  if (!writeFileAtomically(file_, text, &error)) {
    // Said once, with the reason; the tries that follow stay quiet until one works.
    if (failedWrites_++ == 0)
      Log::error(fmt::format("preferences {}: not saved ({}); trying again now and then", file_.string(), error));
    return false;
  }
  if (failedWrites_ > 0) Log::info(fmt::format("preferences {}: saved after {} failed tries", file_.string(), failedWrites_));
  failedWrites_ = 0;
  dirty_ = false;
  return true;
}

nlohmann::json Prefs::toJson() const {
  json out = json::object();
  for (const auto& [key, value] : values_) {
    std::visit([&, &key = key](const auto& v) { out[key] = v; }, value);
  }
  return out;
}

}  // namespace gx
