#pragma once

#include <string>

#include "engine/core/Slot.h"

// The HUD as the player on foot, his weapons and the people he hits see it: his counters, his
// death, the lines after a kill or a save, and the context buttons for what he stands at or
// looks at. The HUD is it and plugs itself in, so none of them reaches up to the HUD.
class PlayerHud {
 public:
  static inline gx::Slot<PlayerHud> Instance;

  virtual void UpdateHealthBar(int health, int hurt) = 0;
  virtual void UpdateBulletCounterText(const std::string& text) = 0;
  virtual void GameOver() = 0;
  virtual void ShowActionMessage(bool headshot) = 0;
  virtual void ShowMessage() = 0;
  // The save a revive starts from, with its message.
  virtual void SaveGame() = 0;
  virtual void ShowDriveButton(bool on) = 0;
  virtual void ShowMoneyButton(bool on) = 0;
  virtual void ShowWeaponBuyButton(bool on) = 0;
  virtual void ShowAmmoBuyButton(bool on) = 0;
  virtual void ShowGrabButton(bool on) = 0;
  virtual void ShowDoorButton(bool on) = 0;
  virtual void ShowGarageButtonButton(bool on) = 0;

 protected:
  ~PlayerHud() = default;
};
