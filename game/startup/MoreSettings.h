#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gx {
class Object;
class Toggle;
}  // namespace gx

// The settings page behind "更多设置": what the player may turn on beyond the game's own
// rules, each stored at once. Autosave keeps progress without a save point; fewer adverts
// paces the interstitials (the host's pacing reads it).
class MoreSettings : public gx::Component {
 public:
  gx::Ref<gx::Object> panel;
  gx::Ref<gx::Toggle> autoSaveToggle;
  gx::Ref<gx::Toggle> fewerAdsToggle;

  void Show();
  void Close();
  bool shown() const;

  void SetAutoSave();
  void SetFewerAds();
};
