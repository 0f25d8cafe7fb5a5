#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The scene's money balance. It has no limits: some purchases take it below zero.
class Bank : public gx::Component {
 public:
  static inline gx::Ref<Bank> Instance;

  // A bundle of notes picked up in the street pays this much, at random.
  static constexpr int kPickupMin = 10;
  static constexpr int kPickupMax = 35;

  int32_t MyMoney = 100;

  void onCreate() override;
  void onDestroy() override;

  void CollectMoney(int amount);
  void DeductMoney(int amount);
  void CollectPickup();
  // The phone's clock line, from the device's local time.
  std::string GetTime() const;
  static std::string FormatTime(const std::tm& local);
};
