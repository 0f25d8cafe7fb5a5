#include "game/economy/Inventory.h"

#include "engine/core/Log.h"

void Inventory::onCreate() { Instance = *this; }

void Inventory::onDestroy() {
  if (Instance == this) Instance.reset();
}

void Inventory::SaveGameAll() {
  ++savesRequested;
  gx::Log::info("save requested (save files not written by this build yet)");
}
