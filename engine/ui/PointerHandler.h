#pragma once

#include "engine/ui/PointerEvent.h"

namespace gx {

// Mixed into a component that reacts to touches on its element. A touch goes to the
// nearest object, from the element hit up to the canvas, that carries a handler; that
// object keeps the touch (drags, the release) until the finger lifts.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}
  // Released over the same object it went down on.
  virtual void onPointerClick(const PointerEvent&) {}
  virtual void onPointerDrag(const PointerEvent&) {}
  virtual void onPointerEnter(const PointerEvent&) {}
  virtual void onPointerExit(const PointerEvent&) {}
};

}  // namespace gx
