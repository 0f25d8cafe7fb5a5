/*
 * Reads and writes the steering scheme and a separate sensitivity for each scheme. A missing key
 * gives the default and writes nothing, while a stored value out of range is logged and
 * overwritten, so the next read finds a valid one.
 */
#include "game/startup/DrivingPrefs.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

// The enum's number is part of the key, Tilt giving "DRVSENS2", so renumbering SteerScheme would
// hand stored sensitivities to other schemes.
std::string DrivingPrefs::SensitivityKey(SteerScheme scheme) {
  return fmt::format("DRVSENS{}", static_cast<int>(scheme));
}

const char* DrivingPrefs::name(SteerScheme scheme) {
  switch (scheme) {
    case SteerScheme::Wheel: return "wheel";
    case SteerScheme::Tilt: return "tilt";
    case SteerScheme::Buttons: break;
  }
  return "buttons";
}

SteerScheme DrivingPrefs::scheme(gx::Prefs& prefs) {
  if (!prefs.hasKey(SchemeKey)) return SteerScheme::Buttons;
  // INT_MIN lies outside 0..2, so falling back to it leads into the repair below instead of
  // passing for a scheme.
  const int stored = prefs.getInt(SchemeKey, INT_MIN);
  if (stored >= 0 && stored < kSchemes) return static_cast<SteerScheme>(stored);
  gx::Log::warn(fmt::format("driving controls: the stored steering ({}) is no scheme 0..{}; steering with the buttons",
                            SchemeKey, kSchemes - 1));
  setScheme(prefs, SteerScheme::Buttons);
  return SteerScheme::Buttons;
}

float DrivingPrefs::sensitivity(gx::Prefs& prefs, SteerScheme scheme) {
  const std::string key = SensitivityKey(scheme);
  if (!prefs.hasKey(key)) return kDefaultSensitivity;
  const float stored = prefs.getFloat(key, NAN);
  // NaN fails both comparisons and is therefore repaired like any value out of range.
  if (stored >= kMinSensitivity && stored <= kMaxSensitivity) return stored;
  gx::Log::warn(fmt::format("driving controls: stored {} sensitivity is not {}..{}; using {}", name(scheme),
                            kMinSensitivity, kMaxSensitivity, kDefaultSensitivity));
  prefs.setFloat(key, kDefaultSensitivity);
  return kDefaultSensitivity;
}

void DrivingPrefs::setScheme(gx::Prefs& prefs, SteerScheme scheme) { prefs.setInt(SchemeKey, static_cast<int>(scheme)); }

void DrivingPrefs::setSensitivity(gx::Prefs& prefs, SteerScheme scheme, float value) {
  // Clamping alone would let NaN through and turn infinity into the maximum; a finite 3 is stored
  // as 2.
  if (!std::isfinite(value)) {
    gx::Log::warn(fmt::format("driving controls: a {} sensitivity that is no number is not stored", name(scheme)));
    return;
  }
  prefs.setFloat(SensitivityKey(scheme), std::clamp(value, kMinSensitivity, kMaxSensitivity));
}
