#pragma once

#include <set>
#include <string_view>

namespace gx {

// The characters the font atlas must hold: a base of Latin letters, digits and the
// punctuation of both scripts, plus every character of the texts added to it. The common
// Chinese ranges miss characters the game shows (帧, 缉), so the set is built from the
// game's own texts instead.
class GlyphSet {
 public:
  GlyphSet();
  // True when the text brought characters the set did not have yet.
  bool add(std::string_view utf8);
  bool contains(char32_t c) const { return chars_.count(c) != 0; }
  size_t size() const { return chars_.size(); }
  const std::set<char32_t>& chars() const { return chars_; }

 private:
  std::set<char32_t> chars_;
};

}  // namespace gx
