/*
 * Builds the pieces of the stunt line and joins them. Numbers are grouped into thousands first,
 * then put into a pattern looked up in the text table; compose picks or joins the finished pieces.
 */
#include "engine/vehicle/StuntText.h"
#include "engine/core/TextTable.h"

#include <cmath>
#include <fmt/format.h>

namespace gx::stunt {

std::string thousands(int64_t value) {
  // Work on the magnitude as unsigned so the most negative value does not overflow.
  const bool negative = value < 0;
  uint64_t magnitude = negative ? 0u - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  std::string digits = std::to_string(magnitude);
  std::string out;
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    // A comma goes in wherever a multiple of three digits remains: in 1234567, before the 2 (six
    // left) and the 5 (three left).
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

namespace {
int64_t wholeMetres(float metres) {
  // Converting NaN or infinity to an integer is undefined, so both become 0; negatives also give
  // 0, and 12.9 gives 12.
  return std::isfinite(metres) ? static_cast<int64_t>(std::floor(std::max(0.f, metres))) : 0;
}

std::string fill(const TextTable& texts, std::string_view key, const std::string& number) {
  const std::string& pattern = texts.get(key);
  try {
    // The pattern is known only at run time, so a malformed one throws here. The number arrives as
    // a string, so a numeric spec such as {:d} throws too.
    return fmt::format(fmt::runtime(pattern), number);
  } catch (const fmt::format_error&) {
    logBadTextPattern(key);
    return pattern;
  }
}

}  // namespace

std::string driftText(const TextTable& texts, float metres) {
  return fill(texts, "stunt.driftText", thousands(wholeMetres(metres)));
}
std::string jumpText(const TextTable& texts, float metres) {
  return fill(texts, "stunt.jumpText", thousands(wholeMetres(metres)));
}
std::string scoreText(const TextTable& texts, int64_t total) { return fill(texts, "stunt.scoreText", thousands(total)); }

std::string flipText(const std::vector<RotationEntry>& rotations) {
  std::string out;
  for (const RotationEntry& r : rotations) {
    if (!out.empty()) out += " + ";
    out += r.name;
    if (r.turns >= 2) out += fmt::format(" x{}", r.turns);
  }
  return out;
}

std::string compose(const TextTable& texts, bool crashed, const std::string& drift, const std::string& jump,
                    const std::string& flip) {
  if (crashed) return texts.get("stunt.kCrashed");
  // Drift and jump get no separator, which relies on the caller filling at most one of them.
  std::string out = drift + jump;
  if (!jump.empty() && !flip.empty()) out += " + ";
  return out + flip;
}

}  // namespace gx::stunt
