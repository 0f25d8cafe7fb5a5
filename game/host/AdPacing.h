#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace gx {
class Runtime;
}

// How often interstitial adverts get through. By default every trigger shows its advert, as
// the game's rules have it; a player who asks for fewer adverts in the settings gets at most
// one each few minutes (ADGAP seconds, 3 minutes unless set) and none while he is busy: in a
// chase or at the wheel. It lives here, not in a host, so every build keeps it. Rewarded
// videos the player asks for are never held back.
class AdPacing {
 public:
  static constexpr double kDefaultGap = 180.0;
  static constexpr double kShortestGap = 30.0;
  static constexpr double kLongestGap = 3600.0;
  // Stored preferences: 1 asks for fewer adverts; the gap between them in seconds.
  static constexpr const char* kFewerAdsKey = "ADLIM";
  static constexpr const char* kGapKey = "ADGAP";

  // Set by the scene that knows: the player is being chased, or is driving.
  std::function<bool()> busy;

  // Whether the advert `what` may be shown now; counts it as shown when it may.
  bool allow(gx::Runtime& rt, std::string_view what);

 private:
  std::optional<double> last_;
};
