/*
 * Turns one finger's movement into two input axes and the handle's position. The first finger down
 * owns the stick until release, and events from others are ignored. A press already moves the
 * axes, but the walk flag waits for a drag.
 */
#include "engine/ui/Joystick.h"

#include <glm/geometric.hpp>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"

namespace gx {

void Joystick::onPointerDown(const PointerEvent& e) {
  if (held_) return;
  held_ = true;
  finger_ = e.pointerId;
  follow(e);
}

void Joystick::onPointerDrag(const PointerEvent& e) {
  if (!held_ || e.pointerId != finger_) return;
  runtime().input().setFlag(kIsWalk, true);
  follow(e);
}

void Joystick::onPointerUp(const PointerEvent& e) {
  if (held_ && e.pointerId == finger_) release();
}

// A stick disabled while held would otherwise leave its axes and walk flag set.
void Joystick::onDisable() {
  if (held_) release();
}

void Joystick::follow(const PointerEvent& e) {
  const RectTransform* rect = object().get<RectTransform>();
  // The range is a divisor below, so zero must stop here.
  if (!rect || movementRange <= 0.f) return;
  glm::vec2 centre = (rect->rectMin() + rect->rectMax()) * 0.5f;
  glm::vec2 offset = rect->screenToLocal(e.position) - centre;
  float length = glm::length(offset);
  // With a range of 100, an offset of (300, 400) is 500 long and shrinks to (60, 80), giving axes
  // 0.6 and 0.8.
  if (length > movementRange) offset *= movementRange / length;
  value_ = offset / movementRange;
  if (handle) handle->setAnchoredPosition(offset);
  runtime().input().setAxis(horizontalAxis, value_.x);
  runtime().input().setAxis(verticalAxis, value_.y);
}

void Joystick::release() {
  held_ = false;
  runtime().input().setFlag(kIsWalk, false);
  value_ = glm::vec2(0.f);
  if (handle) handle->setAnchoredPosition(glm::vec2(0.f));
  runtime().input().setAxis(horizontalAxis, 0.f);
  runtime().input().setAxis(verticalAxis, 0.f);
}

}  // namespace gx
