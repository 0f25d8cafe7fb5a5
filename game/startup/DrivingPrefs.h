#pragma once

#include <string>

namespace gx {
class Prefs;
}

// How the player steers a car on the touch screen. Keys and a gamepad steer whatever is
// picked here.
enum class SteerScheme { Buttons = 0, Wheel = 1, Tilt = 2 };

// The stored driving controls: the steering scheme and one sensitivity per scheme. A fresh
// install steers with the buttons at the sensitivity the game always had. A stored value
// that is no scheme or no sensitivity (an older build, a hand-edited file) reads as the
// default, which is stored over it, with a line in the log.
class DrivingPrefs {
 public:
  static inline const std::string SchemeKey = "DRVSCHEME";
  static constexpr int kSchemes = 3;
  static constexpr float kMinSensitivity = 0.5f;
  static constexpr float kMaxSensitivity = 2.f;
  static constexpr float kDefaultSensitivity = 1.f;

  static std::string SensitivityKey(SteerScheme scheme);
  static const char* name(SteerScheme scheme);

  static SteerScheme scheme(gx::Prefs& prefs);
  static float sensitivity(gx::Prefs& prefs, SteerScheme scheme);
  static void setScheme(gx::Prefs& prefs, SteerScheme scheme);
  // Held to the range; no number is refused with a line in the log.
  static void setSensitivity(gx::Prefs& prefs, SteerScheme scheme, float value);
};
