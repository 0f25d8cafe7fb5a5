#pragma once

namespace gx {
class Prefs;
}  // namespace gx

// The player's choices against motion discomfort, and for hearing the game by reading it,
// as the preferences hold them. Every default is the game as it plays without them: its
// field of view, its shake and sway, no aim assist, the aim button that toggles, no
// subtitles, and a steady view while walking (the head bob is the player's to turn on).
class Comfort {
 public:
  static constexpr float kMinFov = 60.f;
  static constexpr float kMaxFov = 100.f;
  static constexpr float kDefaultFov = 60.f;

  static constexpr const char* kFovKey = "FOV";
  static constexpr const char* kCameraShakeKey = "CAMSHAKE";
  static constexpr const char* kWeaponSwayKey = "WPNSWAY";
  static constexpr const char* kHeadBobKey = "HEADBOB";
  // 0 (off) to 1: how hard the aim is drawn to a person near the crosshair.
  static constexpr const char* kAimAssistKey = "AIMASSIST";
  // 1: aiming lasts while the aim button is held; 0: a tap enters and the next leaves.
  static constexpr const char* kHoldToAimKey = "AIMHOLD";
  static constexpr const char* kSubtitlesKey = "SUBTITLES";

  float fov = kDefaultFov;
  bool cameraShake = true;
  bool weaponSway = true;
  bool headBob = false;
  float aimAssist = 0.f;
  bool holdToAim = false;
  bool subtitles = false;

  // A stored value of the wrong type or out of its range is logged once, with what is used
  // instead, and that is stored in its place, so it is not logged again on the next read.
  static Comfort read(gx::Prefs& prefs);
};
