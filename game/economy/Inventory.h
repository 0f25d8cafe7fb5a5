#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Owned guns, ammunition and property, and the save files that keep them. The save files are
// still to come; a save point already asks for a save here, and each request is counted.
class Inventory : public gx::Component {
 public:
  static inline gx::Ref<Inventory> Instance;

  int savesRequested = 0;

  void onCreate() override;
  void onDestroy() override;

  void SaveGameAll();
};
