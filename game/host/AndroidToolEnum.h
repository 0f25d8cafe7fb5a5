#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The reward kinds of rewarded videos; the host sees a kind only as its decimal text.
enum class AndroidToolEnum : int32_t {
  None = 0,
  VideoClick = 1,
  whosyourdaddy = 2,
  KillAll = 3,
  TP = 4,
  NBWeapon = 5,
  Respawn = 6,
};

inline constexpr int32_t kAndroidToolEnumCount = 7;

// The enumeration name, as log lines and error texts print it.
std::string AndroidToolEnumName(AndroidToolEnum kind);
std::optional<AndroidToolEnum> AndroidToolEnumFromInt(int32_t value);
