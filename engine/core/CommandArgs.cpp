/*
 * Turns the text of console arguments into numbers and points, or throws BadArgument with the
 * argument's name, a shortened quote of the text and the reason. Floating-point reads end in
 * number and integral ones in whole; the narrower types pass their bounds down and cast what comes
 * back. Both parsers demand that the text is used up to its last character, and check syntax
 * before range.
 */
#include "engine/core/CommandArgs.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/core/TextSafety.h"

namespace gx {

namespace {

// A pasted line can be anything; the error quotes only its start, as valid UTF-8.
std::string quoted(std::string_view text) { return "\"" + TextSafety::shortened(text, 40) + "\""; }

[[noreturn]] void refuse(std::string_view name, std::string_view text, std::string_view why) {
  throw BadArgument(fmt::format("{} {} {}", name, quoted(text), why));
}

}  // namespace

double CommandArgs::number(std::string_view text, std::string_view name, double lo, double hi) {
  double value = 0.0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  // from_chars takes no leading '+', which people type.
  if (begin != end && *begin == '+') ++begin;
  const auto [stop, ec] = std::from_chars(begin, end, value);
  // For 1e999 from_chars still consumes the whole pattern, so it passes on to the next test, while
  // 12abc stops at the a and is refused here.
  if (text.empty() || ec == std::errc::invalid_argument || stop != end) refuse(name, text, "is not a number");
  // from_chars reads nan and inf as valid numbers, and a NaN would slip through both comparisons
  // below.
  if (ec == std::errc::result_out_of_range || !std::isfinite(value)) refuse(name, text, "is not a finite number");
  if (value < lo || value > hi) refuse(name, text, fmt::format("is out of range ({} to {})", lo, hi));
  return value;
}

float CommandArgs::real(std::string_view text, std::string_view name, float lo, float hi) {
  return static_cast<float>(number(text, name, lo, hi));
}

long long CommandArgs::whole(std::string_view text, std::string_view name, long long lo, long long hi) {
  long long value = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (begin != end && *begin == '+') ++begin;
  const auto [stop, ec] = std::from_chars(begin, end, value);
  if (text.empty() || ec == std::errc::invalid_argument || stop != end) refuse(name, text, "is not a whole number");
  if (ec == std::errc::result_out_of_range || value < lo || value > hi)
    refuse(name, text, fmt::format("is out of range ({} to {})", lo, hi));
  return value;
}

int CommandArgs::integer(std::string_view text, std::string_view name, int lo, int hi) {
  // Both bounds are ints, so a value that whole lets through fits the cast.
  return static_cast<int>(whole(text, name, lo, hi));
}

glm::vec3 CommandArgs::point(const std::vector<std::string>& args, std::size_t first, float limit) {
  constexpr const char* kNames[] = {"X", "Y", "Z"};
  glm::vec3 p(0.f);
  for (int i = 0; i < 3; ++i) {
    const std::size_t at = first + static_cast<std::size_t>(i);
    // With first = 1 and three arguments, X and Y are read and Z is reported missing.
    if (at >= args.size()) throw BadArgument(fmt::format("{} is missing", kNames[i]));
    p[i] = real(args[at], kNames[i], -limit, limit);
  }
  return p;
}

}  // namespace gx
