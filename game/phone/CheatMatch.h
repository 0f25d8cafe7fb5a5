#pragma once

#include <string>
#include <string_view>
#include <vector>

// Which cheat a typed text names. Letter case never matters, in any script a phone keyboard
// types (Latin with its accents, Greek, Cyrillic, and the full-width letters of a Chinese
// keyboard); characters with no case, and bytes that are not UTF-8, compare as they are.
class CheatMatch {
 public:
  // The text with every letter in its small form, UTF-8 kept whole.
  static std::string fold(std::string_view text);
  // Index of the first code equal to `typed`; -1 when none is.
  static int find(std::string_view typed, const std::vector<std::string>& codes);
};
