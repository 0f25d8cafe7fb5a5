#pragma once

#include "engine/core/Component.h"

// The boot step: keeps the boot object for the whole run and opens the menu shortly after.
class DDOL : public gx::Component {
 public:
  int32_t d = 1;

  void onCreate() override;
  void LoadGame();

  static void defineOperations(gx::Operations<DDOL>& ops);
};
