#include "game/economy/Bank.h"

#include <array>

#include <fmt/format.h>

#include "game/hud/UIManager.h"

namespace {

// Wraps like the balance on the phone, without undefined behaviour.
int32_t wrappingAdd(int32_t a, int64_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<int64_t>(a) + b));
}

}  // namespace

void Bank::onCreate() { Instance = *this; }

void Bank::onDestroy() {
  if (Instance == this) Instance.reset();
}

void Bank::CollectMoney(int amount) {
  MyMoney = wrappingAdd(MyMoney, amount);
  if (UIManager::Instance) UIManager::Instance->UpdateMoneyText();
}

void Bank::DeductMoney(int amount) {
  MyMoney = wrappingAdd(MyMoney, -static_cast<int64_t>(amount));
  if (UIManager::Instance) UIManager::Instance->UpdateMoneyText();
}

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
