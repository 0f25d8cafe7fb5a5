/*
 * Decides whether an advert may show, from the stored preference, the busy check and the time
 * since the last one allowed.
 */
#include "game/host/AdPacing.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"

bool AdPacing::allow(gx::Runtime& rt, std::string_view what) {
  if (rt.prefs().getInt(kFewerAdsKey, 0) != 1) return true;
  if (busy && busy()) {
    gx::Log::info(fmt::format("{}: held back while the player is busy", what));
    return false;
  }
  // A stored 5 counts as 30 s and a stored 9999 as 3600 s.
  const double gap = std::clamp(static_cast<double>(rt.prefs().getFloat(kGapKey, static_cast<float>(kDefaultGap))),
                                kShortestGap, kLongestGap);
  const double now = rt.time().unscaledTime();
  if (last_ && now - *last_ < gap) {
    gx::Log::info(fmt::format("{}: held back, the last one was {:.0f} s ago", what, now - *last_));
    return false;
  }
  // Refused tries leave the mark alone, so they do not lengthen the wait.
  last_ = now;
  return true;
}
