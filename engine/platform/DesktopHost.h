#pragma once

#include <optional>
#include <string>

#include "engine/platform/HostActivity.h"

namespace gx {

class Runtime;

// Stands in for the phone app on desktop: adverts are in-game overlays the player can skip,
// a rewarded video is an overlay whose countdown, once the player chooses to watch, ends in
// the reward message; service screens are panels; quitting quits.
class DesktopHost : public HostActivity {
 public:
  static constexpr float kVideoSeconds = 5.f;

  enum class OverlayKind { Interstitial, RewardedVideo, Panel };
  struct Overlay {
    OverlayKind kind;
    std::string title;
    std::string body;
    std::string rewardKind;  // the text the reward message carries back
    bool watching = false;
    float remaining = kVideoSeconds;
  };

  explicit DesktopHost(Runtime& runtime) : runtime_(runtime) {}

  const std::optional<Overlay>& overlay() const { return overlay_; }
  // The player's choices on the overlay.
  bool watch();
  bool skip();
  // The app paid the video by its own message: the video screen has done its job.
  void rewardPaid();

  void beginFrame() override;

 protected:
  void onCall(const HostCall& call) override;

 private:
  Runtime& runtime_;
  std::optional<Overlay> overlay_;
};

}  // namespace gx
