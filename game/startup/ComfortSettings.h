#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gx {
class Object;
class Slider;
class Toggle;
}  // namespace gx

// The comfort page behind "更多设置": field of view, shake, sway and bob, aim assist, how
// the aim button works, subtitles. Each change is stored at once; the game reads them when
// the city starts.
class ComfortSettings : public gx::Component {
 public:
  gx::Ref<gx::Object> panel;
  gx::Ref<gx::Slider> fovSlider;
  gx::Ref<gx::Slider> aimAssistSlider;
  gx::Ref<gx::Toggle> cameraShakeToggle;
  gx::Ref<gx::Toggle> weaponSwayToggle;
  gx::Ref<gx::Toggle> headBobToggle;
  gx::Ref<gx::Toggle> holdToAimToggle;
  gx::Ref<gx::Toggle> subtitlesToggle;

  void Show();
  void Close();
  bool shown() const;

  void SetFov(float degrees);
  // The slider goes in whole percent; the setting is a fraction.
  void SetAimAssist(float percent);
  void SetCameraShake();
  void SetWeaponSway();
  void SetHeadBob();
  void SetHoldToAim();
  void SetSubtitles();
};
