#include "engine/ui/Button.h"

namespace gx {

void Button::click() {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  // A copy: a handler may rewire the button or remove it.
  const auto handlers = onClick;
  for (const auto& h : handlers) h();
}

void Button::onPointerClick(const PointerEvent&) { click(); }

}  // namespace gx
