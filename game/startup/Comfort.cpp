#include "game/startup/Comfort.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

namespace {

// What a key holds when it holds a number: a stored float, or a whole number, which a
// float setting takes as well (a console or an older build may have written one).
std::optional<float> storedNumber(const gx::Prefs& prefs, const std::string& key) {
  const float f = prefs.getFloat(key, std::numeric_limits<float>::quiet_NaN());
  if (!std::isnan(f)) return f;
  // Read with two defaults: a key of another type gives back each default, an int gives itself.
  const int a = prefs.getInt(key, 0);
  if (a == prefs.getInt(key, 1)) return static_cast<float>(a);
  return std::nullopt;
}

float readRange(gx::Prefs& prefs, const char* key, float lo, float hi, float def) {
  if (!prefs.hasKey(key)) return def;
  const std::optional<float> stored = storedNumber(prefs, key);
  const float used = stored && std::isfinite(*stored) ? std::clamp(*stored, lo, hi) : def;
  if (stored && *stored == used) return used;
  gx::Log::warn(stored ? fmt::format("stored {} {} is out of {}..{}; using {}", key, *stored, lo, hi, used)
                       : fmt::format("stored {} is not a number; using {}", key, used));
  prefs.setFloat(key, used);
  return used;
}

bool readSwitch(gx::Prefs& prefs, const char* key, bool def) {
  if (!prefs.hasKey(key)) return def;
  const int a = prefs.getInt(key, 0);
  if (a == prefs.getInt(key, 1) && (a == 0 || a == 1)) return a == 1;
  gx::Log::warn(fmt::format("stored {} is neither 0 nor 1; using {}", key, def ? 1 : 0));
  prefs.setInt(key, def ? 1 : 0);
  return def;
}

}  // namespace

Comfort Comfort::read(gx::Prefs& prefs) {
  Comfort c;
  c.fov = readRange(prefs, kFovKey, kMinFov, kMaxFov, kDefaultFov);
  c.cameraShake = readSwitch(prefs, kCameraShakeKey, c.cameraShake);
  c.weaponSway = readSwitch(prefs, kWeaponSwayKey, c.weaponSway);
  c.headBob = readSwitch(prefs, kHeadBobKey, c.headBob);
  c.aimAssist = readRange(prefs, kAimAssistKey, 0.f, 1.f, c.aimAssist);
  c.holdToAim = readSwitch(prefs, kHoldToAimKey, c.holdToAim);
  c.subtitles = readSwitch(prefs, kSubtitlesKey, c.subtitles);
  return c;
}
