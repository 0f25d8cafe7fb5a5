/*
 * Marks its object to outlive scene changes, then schedules LoadGame by name to open scene 1.
 */
#include "game/startup/DDOL.h"

#include "engine/core/Runtime.h"

void DDOL::onCreate() {
  runtime().world().keepAcrossScenes(object());
  invoke("LoadGame", static_cast<float>(d));
}

void DDOL::LoadGame() { runtime().scenes().loadNow(1); }

void DDOL::defineOperations(gx::Operations<DDOL>& ops) { ops.add("LoadGame", &DDOL::LoadGame); }
