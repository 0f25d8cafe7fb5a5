/*
 * Switches off the weapon controls by looking each up by name among the on-foot controls; one that
 * is not found is skipped.
 */
#include "game/hud/DeerControls.h"

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/hud/UIManager.h"

void DeerControls::apply(UIManager& ui) {
  if (ui.FPSControls) {
    for (const char* name : {"Firetouch", "AimButton", "WeaponNext", "WeaponPrev", "WeaponIcons", "Crosshair"})
      if (gx::Object* control = ui.FPSControls->findChild(name)) control->setActive(false);
  }
  if (ui.bulletCountText) ui.bulletCountText->object().setActive(false);
}
