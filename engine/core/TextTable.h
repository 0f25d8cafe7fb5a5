#pragma once

#include <fmt/format.h>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace gx {

// The texts players read, by key. They come from one data file so a translation, a review
// and the font's glyph set all read the same place; code names a text by its key only.
// Nested tables give dotted keys: `[hud] Firetouch = "…"` is "hud.Firetouch"; the items of
// a list are "key.0", "key.1", ….
class TextTable {
 public:
  using Entries = std::map<std::string, std::string, std::less<>>;

  TextTable() = default;
  // A damaged document or a value that is not a text is logged with `origin` and skipped;
  // the rest of the table stands.
  static TextTable parse(std::string_view toml, std::string_view origin);

  // A key the table lacks is logged once and shows as the key itself, so a missing text is
  // visible on screen instead of blank.
  const std::string& get(std::string_view key) const;
  // The items of a list, in order (empty, and logged once, when there is none).
  std::vector<std::string> list(std::string_view key) const;
  bool has(std::string_view key) const { return texts_.find(key) != texts_.end(); }
  const Entries& entries() const { return texts_; }
  void set(std::string key, std::string text) { texts_[std::move(key)] = std::move(text); }

 private:
  Entries texts_;
  mutable std::set<std::string, std::less<>> missing_;
};

// The current runtime's text for `key`, and the items of a list.
const std::string& text(std::string_view key);
std::vector<std::string> textList(std::string_view key);

void logBadTextPattern(std::string_view key);

// The text for `key` with its `{}` places filled. A text whose places do not fit the values
// (a slip in a translation) is logged and shown unfilled rather than stopping the game.
template <class... Args>
std::string formatText(std::string_view key, const Args&... args) {
  const std::string& pattern = text(key);
  try {
    return fmt::vformat(pattern, fmt::make_format_args(args...));
  } catch (const fmt::format_error&) {
    logBadTextPattern(key);
    return pattern;
  }
}

}  // namespace gx
