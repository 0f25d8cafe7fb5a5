/*
 * Turns reward kinds into names, and plain numbers into kinds after a range check.
 */
#include "game/host/AndroidToolEnum.h"

std::string AndroidToolEnumName(AndroidToolEnum kind) {
  switch (kind) {
    case AndroidToolEnum::None: return "None";
    case AndroidToolEnum::VideoClick: return "VideoClick";
    case AndroidToolEnum::whosyourdaddy: return "whosyourdaddy";
    case AndroidToolEnum::KillAll: return "KillAll";
    case AndroidToolEnum::TP: return "TP";
    case AndroidToolEnum::NBWeapon: return "NBWeapon";
    case AndroidToolEnum::Respawn: return "Respawn";
  }
  // A value cast from outside the list still prints: 9 gives "9".
  return std::to_string(static_cast<int32_t>(kind));
}

std::optional<AndroidToolEnum> AndroidToolEnumFromInt(int32_t value) {
  // Relies on the kinds running from 0 without gaps: 6 gives Respawn, 7 gives nullopt.
  if (value < 0 || value >= kAndroidToolEnumCount) return std::nullopt;
  return static_cast<AndroidToolEnum>(value);
}
