#pragma once

#include <string>
#include <string_view>

namespace gx {

// The TOML library (toml++ 3.3) decides whether a character beyond ASCII is whitespace with
// a generated table that has holes: for U+00A1..U+0499, U+2C5E..U+2FFF, U+3001..U+3057
// (Chinese punctuation such as "。" among them) and U+FB26..U+FEFE it falls into a branch
// marked unreachable, which is undefined behaviour in every build. It asks wherever a
// token may end: anywhere outside quotes and comments, and in a multi-line "..." string
// right after a backslash or after the line break of a line-ending backslash. This check
// finds such text first, so the library never sees it.
class TomlTextCheck {
 public:
  // "line N, column M: why" for the first character in such a place, or empty. The text
  // must already be valid UTF-8.
  static std::string problem(std::string_view text);
};

}  // namespace gx
