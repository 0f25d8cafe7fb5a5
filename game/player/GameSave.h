#pragma once

#include "engine/core/Slot.h"

// Writing the save files, as a save point the player walks into does. The inventory keeps
// them and plugs itself in, so the player never reaches up to the shop.
class GameSave {
 public:
  static inline gx::Slot<GameSave> Instance;

  virtual void SaveGameAll() = 0;

 protected:
  ~GameSave() = default;
};
