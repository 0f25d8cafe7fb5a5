#pragma once

#include <string>

#include "engine/core/Component.h"

// The lock drawn over one weapon's button on the shop screen, gone once a video unlocked it.
class WeaponisLock : public gx::Component {
 public:
  std::string ID;  // the weapon's slot number, as its button passes it on

  void onStart() override;
};
