#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/weapons/WeaponType.h"

namespace gx {
class Object;
class Text;
}  // namespace gx

// The price tag of one gun on the shop's wall; the look probe finds it on the gun itself.
class GunId : public gx::Component {
 public:
  int32_t price = 100;
  bool bought = true;
  // Which of the player's weapons the tag sells, its label, and the bar on the tag that
  // shows it sold.
  WeaponType weapon = WeaponType::Pistol;
  gx::Ref<gx::Text> label;
  gx::Ref<gx::Object> priceBar;
};
