#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/player/GameSave.h"

namespace gx {
class Text;
}

class Garage;
class Grabber;
class GunId;
class PropertyDealer;
class Weapon;

// Owned guns, ammunition and property, what the shop sells, and the save files that keep
// them from one visit of the city to the next.
class Inventory : public gx::Component, public GameSave {
 public:
  static inline gx::Ref<Inventory> Instance;
  static constexpr int kNoSlot = 999;

  std::vector<gx::Ref<Garage>> garages;
  int32_t grenadePrice = 50;
  std::vector<gx::Ref<GunId>> guns;
  std::vector<gx::Ref<gx::Text>> gunText;
  glm::vec4 soldColor{0.15f, 0.75f, 0.2f, 1.f};
  std::vector<gx::Ref<Weapon>> RealGuns;
  std::vector<gx::Ref<PropertyDealer>> Dealers;
  int savesRequested = 0;  // saves made during this visit of the city
  // The main camera's grab probe: what it has in view is the house on offer.
  gx::Ref<Grabber> grabber;

  void onCreate() override;
  void onDestroy() override;

  void SaveGameAll() override;
  void LoadData();
  void LoadMoney();
  void LoadProperty();
  void SaveData();
  void SaveMoney();
  void SaveProperty();
  void SaveExtra();

  void InitializaRealGuns();
  int GetGunID(const GunId& tag) const;
  void BuyGun(GunId& tag);
  void BuyBack();
  void BuyAmmo();
  void BuyProperty();
  // The video unlock pays out later: the weapon and the button are taken when it is asked for,
  // and `BuyBack` unlocks those, whatever was pressed since.
  void RequestUnlock(const std::string& id, const std::string& button);
  // The unlock without a video; a video still pending keeps what it was asked for.
  void UnlockNow(const std::string& id, const std::string& button);

  std::filesystem::path path(const char* name) const;

 private:
  void markSold(size_t slot);
  void unlock(const std::string& id, const std::string& button);

  std::string unlockId_, unlockButton_;
};
