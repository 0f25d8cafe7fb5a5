#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gx {
class TextTable;
}

// The line the HUD shows for stunts, put together from the game's texts ("stunt.…").
namespace gx::stunt {

// Whole number with a comma between groups of three digits: 1234567 -> "1,234,567".
std::string thousands(int64_t value);

// Each fills the metres or points, with thousands separators, into its text.
std::string driftText(const TextTable& texts, float metres);
std::string jumpText(const TextTable& texts, float metres);
std::string scoreText(const TextTable& texts, int64_t total);

struct RotationEntry {
  std::string_view name;
  int turns = 0;
};
// Each rotation in progress by name, " x<turns>" from two turns on, joined by " + ".
std::string flipText(const std::vector<RotationEntry>& rotations);

// The one line the HUD shows: a crash hides everything else; a jump and a flip are joined.
std::string compose(const TextTable& texts, bool crashed, const std::string& drift, const std::string& jump, const std::string& flip);

}  // namespace gx::stunt
