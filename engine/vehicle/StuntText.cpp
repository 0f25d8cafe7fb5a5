#include "engine/vehicle/StuntText.h"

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
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

namespace {
int64_t wholeMetres(float metres) {
  return std::isfinite(metres) ? static_cast<int64_t>(std::floor(std::max(0.f, metres))) : 0;
}
}  // namespace

std::string driftText(float metres) { return "漂移: " + thousands(wholeMetres(metres)) + " m"; }
std::string jumpText(float metres) { return "跳跃: " + thousands(wholeMetres(metres)) + " m"; }
std::string scoreText(int64_t total) { return "得分: " + thousands(total); }

std::string flipText(const std::vector<RotationEntry>& rotations) {
  std::string out;
  for (const RotationEntry& r : rotations) {
    if (!out.empty()) out += " + ";
    out += r.name;
    if (r.turns >= 2) out += fmt::format(" x{}", r.turns);
  }
  return out;
}

std::string compose(bool crashed, const std::string& drift, const std::string& jump, const std::string& flip) {
  if (crashed) return std::string(kCrashed);
  std::string out = drift + jump;
  if (!jump.empty() && !flip.empty()) out += " + ";
  return out + flip;
}

}  // namespace gx::stunt
