#pragma once

// The one way into the TOML library: every file that reads TOML includes this header, never
// the library's own, so that all of them see the library built the same way.
//
// The library checks its own preconditions with assert(), and in optimised builds tells the
// compiler to take them as given. Damaged data can break them (a table header such as
// "[$x]" reaches the key parser with a character no key starts with), which aborted the
// game in a debug build and was undefined behaviour in an optimised one. Here every such
// check throws instead, in every build, and DataToml::parse turns that into one error.

#include <optional>
#include <string>
#include <string_view>

namespace gx {
[[noreturn]] void tomlCheckFailed(const char* check);
}  // namespace gx

#ifdef NDEBUG
#define GX_DATA_TOML_NDEBUG
#undef NDEBUG
#endif
#define TOML_ASSERT(expr) ((expr) ? static_cast<void>(0) : ::gx::tomlCheckFailed(#expr))
#include <toml++/toml.h>
#ifdef GX_DATA_TOML_NDEBUG
#undef GX_DATA_TOML_NDEBUG
#define NDEBUG 1
// assert() follows NDEBUG each time <cassert> is included: put it back as it was.
#include <cassert>
#endif

namespace gx {

// Text from content/data (or a modder's copy) parsed as TOML, refusing what the library
// cannot take safely: bytes that are not UTF-8, control characters, characters beyond ASCII
// where its whitespace table has no answer for them, and anything that trips the library's
// own checks.
class DataToml {
 public:
  // The document, or nothing with `error` saying where and why ("ORIGIN:LINE:COLUMN: why").
  static std::optional<toml::table> parse(std::string_view text, std::string_view origin, std::string& error);
};

}  // namespace gx
