/*
 * Turns text into a TOML table, or into no table and one error line. parse() runs two checks on
 * the raw text and calls the library only when both find nothing. Syntax errors and failed library
 * checks end in the same kind of message, and `error` is left untouched on success.
 */
#include "engine/core/DataToml.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/TextSafety.h"
#include "engine/core/TomlTextCheck.h"

namespace gx {

namespace {

// Its own type, so that parse() can catch a failed library check without swallowing other logic
// errors.
class TomlCheckFailure : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace

void tomlCheckFailed(const char* check) { throw TomlCheckFailure(check); }

std::optional<toml::table> DataToml::parse(std::string_view text, std::string_view origin, std::string& error) {
  if (const std::string problem = TextSafety::dataTextProblem(text); !problem.empty()) {
    error = fmt::format("{}: {}", origin, problem);
    return std::nullopt;
  }
  if (const std::string problem = TomlTextCheck::problem(text); !problem.empty()) {
    error = fmt::format("{}: {}", origin, problem);
    return std::nullopt;
  }
  try {
    return toml::parse(text, origin);
  } catch (const toml::parse_error& e) {
    error = fmt::format("{}:{}:{}: {}", origin, e.source().begin.line, e.source().begin.column, e.description());
  } catch (const TomlCheckFailure& e) {
    // The library gives no place for these; its check says what it choked on.
    error = fmt::format("{}: not valid TOML (the parser's check '{}' failed)", origin, e.what());
  }
  return std::nullopt;
}

}  // namespace gx
