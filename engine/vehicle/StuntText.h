#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The texts the HUD shows for stunts. They are shown to players as they are, so their exact
// spelling lives here, in one place.
namespace gx::stunt {

inline constexpr std::string_view kCrashed = "Crashed";

// Whole number with a comma between groups of three digits: 1234567 -> "1,234,567".
std::string thousands(int64_t value);

std::string driftText(float metres);  // "漂移: 12 m"
std::string jumpText(float metres);   // "跳跃: 12 m"
std::string scoreText(int64_t total); // "得分: 1,200"

struct RotationEntry {
  std::string_view name;
  int turns = 0;
};
// Each rotation in progress by name, " x<turns>" from two turns on, joined by " + ".
std::string flipText(const std::vector<RotationEntry>& rotations);

// The one line the HUD shows: a crash hides everything else; a jump and a flip are joined.
std::string compose(bool crashed, const std::string& drift, const std::string& jump, const std::string& flip);

}  // namespace gx::stunt
