#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace gx {

// Text from outside (host messages, console lines, preference files, data files) can hold
// any bytes; the log, the state JSON and the preferences only take valid UTF-8, and a
// pasted megabyte must not flood the log. Every such text passes through here where it
// enters.
class TextSafety {
 public:
  // Each byte that does not start a well-formed UTF-8 sequence becomes U+FFFD.
  static std::string validUtf8(std::string_view text);
  static bool isValidUtf8(std::string_view text);
  // Valid UTF-8 of at most about maxBytes, cut on a character edge, with how much was cut.
  static std::string shortened(std::string_view text, std::size_t maxBytes);
  // What makes text unfit for a data-file parser, as "line N: why", or empty: bytes that are
  // not UTF-8 and control characters other than tab and line ends (a NUL in a table name
  // trips the TOML library's own checks).
  static std::string dataTextProblem(std::string_view text);
};

}  // namespace gx
