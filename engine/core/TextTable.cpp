/*
 * Flattens a TOML document into a map of dotted keys and answers lookups from it. Parsing walks
 * the tree recursively, and a list is later read back by probing its numbered keys. Lookups that
 * fail still return something usable and leave an error in the log. The free functions forward to
 * the running game's table when there is one.
 */
#include "engine/core/TextTable.h"

#include "engine/core/DataToml.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace gx {

namespace {

// Tables and arrays both recurse, so a table inside a list gets keys such as "key.0.name". The
// root comes in with an empty key, which is why no dot is put before top-level names.
void add(const toml::node& node, const std::string& key, std::string_view origin, TextTable& out) {
  if (const toml::table* inner = node.as_table()) {
    for (const auto& [name, child] : *inner) {
      add(child, key.empty() ? std::string(name.str()) : key + "." + std::string(name.str()), origin, out);
    }
  } else if (const toml::array* items = node.as_array()) {
    for (size_t i = 0; i < items->size(); ++i) add(*items->get(i), fmt::format("{}.{}", key, i), origin, out);
  } else if (auto value = node.value<std::string>()) {
    out.set(key, std::move(*value));
  } else {
    Log::error(fmt::format("{}:{}: text '{}' is not a string; skipped", origin, node.source().begin.line, key));
  }
}

}  // namespace

TextTable TextTable::parse(std::string_view toml, std::string_view origin) {
  TextTable table;
  std::string error;
  if (const std::optional<toml::table> root = DataToml::parse(toml, origin, error)) {
    add(*root, "", origin, table);
  } else {
    Log::error(error + "; no texts read");
  }
  return table;
}

const std::string& TextTable::get(std::string_view key) const {
  if (auto it = texts_.find(key); it != texts_.end()) return it->second;
  // The set both limits the log to one line per key and owns the returned string. Its nodes don't
  // move, so the reference stays valid as later misses are added.
  auto [it, added] = missing_.emplace(key);
  if (added) Log::error(fmt::format("no text for '{}'", key));
  return *it;
}

std::vector<std::string> TextTable::list(std::string_view key) const {
  std::vector<std::string> out;
  for (size_t i = 0;; ++i) {
    auto it = texts_.find(fmt::format("{}.{}", key, i));
    // The first gap ends the list: if item 1 of three was skipped as not a string, only item 0 is
    // returned.
    if (it == texts_.end()) break;
    out.push_back(it->second);
  }
  if (out.empty()) get(key);  // logs the missing list once
  return out;
}

const std::string& text(std::string_view key) {
  if (Runtime::exists()) return Runtime::current().texts().get(key);
  // Static because the caller receives a reference that must outlive this call.
  static const std::string kNone;
  Log::error(fmt::format("text '{}' asked for with no game running", key));
  return kNone;
}

std::vector<std::string> textList(std::string_view key) {
  if (Runtime::exists()) return Runtime::current().texts().list(key);
  Log::error(fmt::format("texts '{}' asked for with no game running", key));
  return {};
}

void logBadTextPattern(std::string_view key) {
  Log::error(fmt::format("text '{}' does not fit the values it is given; shown unfilled", key));
}

}  // namespace gx
