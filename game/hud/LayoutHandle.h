#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

class TouchLayoutEditor;

// On a control's likeness in the touch layout editor: a finger (or the mouse) on it picks it,
// drags it about and lets it go; the editor decides where it may stay.
class LayoutHandle : public gx::Component, public gx::PointerHandler {
 public:
  gx::Ref<TouchLayoutEditor> editor;
  std::string control;

  void onPointerDown(const gx::PointerEvent& e) override;
  void onPointerDrag(const gx::PointerEvent& e) override;
  void onPointerUp(const gx::PointerEvent& e) override;

 private:
  bool held_ = false;
  int finger_ = 0;
};
