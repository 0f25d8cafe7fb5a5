/*
 * Keeps an on/off state, mirrors it on the checkmark and reports changes.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Object.h"

namespace gx {

void Toggle::setIsOn(bool on) {
  if (on == isOn_) return;
  setIsOnWithoutNotify(on);
  // A copy keeps the loop valid if a handler edits the list.
  const auto handlers = onValueChanged;
  for (const auto& h : handlers) h(on);
}

void Toggle::setIsOnWithoutNotify(bool on) {
  isOn_ = on;
  showState();
}

void Toggle::onPointerClick(const PointerEvent&) {
  if (isInteractable()) setIsOn(!isOn_);
}

void Toggle::onStart() { showState(); }

void Toggle::showState() {
  if (checkmark) checkmark->setActive(isOn_);
}

}  // namespace gx
