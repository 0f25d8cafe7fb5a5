#pragma once

#include <map>
#include <optional>
#include <string>

#include <glm/vec2.hpp>

namespace gx {
class Prefs;
}  // namespace gx

// Where the player put the HUD's touch controls on screens of one shape: for each control
// moved from its standard place, its anchored position (reference units) and its size as a
// factor of the standard one. Each screen aspect keeps its own, so a layout made for a long
// phone never lands on a 16:9 screen.
class TouchLayout {
 public:
  struct Placement {
    glm::vec2 position{0.f};
    float scale = 1.f;
    bool operator==(const Placement&) const = default;
  };
  static constexpr float kMinScale = 0.6f;
  static constexpr float kMaxScale = 1.6f;

  // Width over height, to two places: the shape a layout belongs to.
  static int aspectOf(glm::ivec2 screen);
  static std::string prefsKey(int aspect);

  int aspect = 0;
  std::map<std::string, Placement> placements;

  std::string toJson() const;
  // Null, with why, for text that is not a layout of this aspect with sane numbers.
  static std::optional<TouchLayout> fromJson(const std::string& text, int aspect, std::string& problem);

  // The stored layout of the aspect, or null when none is stored or it does not read (then
  // `problem` says why).
  static std::optional<TouchLayout> load(const gx::Prefs& prefs, int aspect, std::string& problem);
  void store(gx::Prefs& prefs) const;
};
