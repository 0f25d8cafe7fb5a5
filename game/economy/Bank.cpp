/*
 * Keeps the scene's balance. Income, prices and street pickups all go through one clamped
 * addition, after which the money display, if there is one, is told to refresh. The clock line
 * stands apart and reads only the device's time.
 */
#include "game/economy/Bank.h"

#include <algorithm>
#include <array>
#include <climits>

#include <fmt/format.h>

#include "engine/core/Managers.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "game/economy/MoneyDisplay.h"

namespace {

// A balance pushed past either end stops there: a price taken from a balance near the bottom
// must not wrap it round into a fortune.
int32_t saturatingAdd(int32_t a, int64_t b) {
  // Added in 64 bits so the sum can't overflow before the clamp: 2147483600 plus 100 stops at
  // 2147483647.
  return static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(a) + b, INT32_MIN, INT32_MAX));
}

}  // namespace

void Bank::onCreate() { Instance = *this; }

void Bank::onDestroy() {
  // Another bank that has taken the slot since keeps it.
  if (Instance == this) Instance.reset();
}

void Bank::CollectMoney(int amount) {
  MyMoney = saturatingAdd(MyMoney, amount);
  if (auto* display = gx::need<MoneyDisplay>()) display->UpdateMoneyText();
}

void Bank::DeductMoney(int amount) {
  // Widened before negating, since the lowest 32-bit amount has no positive counterpart in 32
  // bits.
  MyMoney = saturatingAdd(MyMoney, -static_cast<int64_t>(amount));
  if (auto* display = gx::need<MoneyDisplay>()) display->UpdateMoneyText();
}

void Bank::CollectPickup() { CollectMoney(runtime().random().range(kPickupMin, kPickupMax + 1)); }

std::string Bank::GetTime() const {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return FormatTime(local);
}

std::string Bank::FormatTime(const std::tm& local) {
  static constexpr std::array<const char*, 7> kDays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  return fmt::format("{}     {}:{}", kDays[static_cast<size_t>(local.tm_wday % 7)], local.tm_hour, local.tm_min);
}
