/*
 * Works out whether a control can be used and which tint it shows.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace gx {

bool Selectable::isInteractable() const {
  if (!interactable) return false;
  // Starts at the control's own object, so a group there counts too; a disabled group blocks
  // nothing.
  for (const Object* o = &object(); o; o = o->parent()) {
    if (const CanvasGroup* g = o->get<CanvasGroup>(); g && g->enabled() && !g->interactable) return false;
  }
  return true;
}

// The disabled tint wins even while a press is held.
glm::vec4 Selectable::tint() const {
  if (!isInteractable()) return disabledTint;
  return pressed_ ? pressedTint : normalTint;
}

void Selectable::onPointerDown(const PointerEvent&) {
  if (isInteractable()) pressed_ = true;
}

void Selectable::onPointerUp(const PointerEvent&) { pressed_ = false; }

// A control switched off mid-press would otherwise come back still held.
void Selectable::onDisable() { pressed_ = false; }

}  // namespace gx
