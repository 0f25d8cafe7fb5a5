#include "game/hud/LayoutHandle.h"

#include "game/hud/TouchLayoutEditor.h"

void LayoutHandle::onPointerDown(const gx::PointerEvent& e) {
  // One finger moves a control; a second landing on it changes nothing.
  if (held_ || !editor) return;
  held_ = true;
  finger_ = e.pointerId;
  editor->pick(control);
}

void LayoutHandle::onPointerDrag(const gx::PointerEvent& e) {
  if (held_ && e.pointerId == finger_ && editor) editor->drag(control, e.position - e.pressPosition);
}

void LayoutHandle::onPointerUp(const gx::PointerEvent& e) {
  if (!held_ || e.pointerId != finger_) return;
  held_ = false;
  if (editor) editor->drop(control);
}
