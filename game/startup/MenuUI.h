#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gx {
class Object;
class Slider;
class Toggle;
}  // namespace gx

// The main menu: the way into the city or deer mode, and the settings the player makes once
// for every scene after it (quality, resolution, look sensitivity, shadows, the frame counter
// and slow motion on kills), each stored and handed to ProgressManager and the device.
class MenuUI : public gx::Component {
 public:
  // The settings panel is this child of the menu's object.
  static constexpr int kSettingsChild = 4;
  static constexpr float kDefaultSensitivity = 12.5f;

  gx::Ref<gx::Object> lockText;
  gx::Ref<gx::Object> UnlockText;
  gx::Ref<gx::Object> vedioImg;
  gx::Ref<gx::Toggle> shadowTGL;
  gx::Ref<gx::Toggle> fpsToggle;
  gx::Ref<gx::Toggle> SMKToggle;
  gx::Ref<gx::Slider> ResSlider;
  gx::Ref<gx::Slider> senSlider;
  gx::Ref<gx::Object> qualitySelecter;
  std::vector<gx::Ref<gx::Object>> backs;
  gx::Ref<gx::Object> CharacterScreen;
  // The studio's pages.
  std::string twitterUrl;
  std::string ytUrl;
  std::string instagramUrl;

  // The backdrop this visit shows.
  gx::Ref<gx::Object> background;

  void onStart() override;
  void onFrame() override;

  void OpenCharSelectionMenu();
  void Play();
  void PlayDeer();
  void PlayDeerCallBack();
  void ShowSettings(bool withAd);
  void CloseSettings();
  bool settingsShown() const;
  void Exit();
  void Moregame();
  void Kefu();
  void OpenTwitter();
  void OpenYT();
  void OpenInstagram();

  void LoadSettings();
  void SetQuality(int level);
  void ApplyResolution(int step);
  void ApplySensitivity(float value);
  void SetShadows();
  void ApplyShadows(bool on);
  void SetFPS();
  void ApplyFPS(bool on);
  void SetSlowMoKills();
  void ApplySlowMoKills(bool on);

  // The full-screen size a resolution step gives on a display of `native` pixels: the
  // display scaled to at most 1080 lines, then a half (1), three quarters (2) or all of it.
  static glm::ivec2 resolutionFor(glm::vec2 native, int step);

  static void defineOperations(gx::Operations<MenuUI>& ops);

 private:
  gx::Object* settingsPanel() const;
  void showDeerLock(bool unlocked);
  void openPage(const std::string& url);
  float sensitivityRange(float value) const;
};
