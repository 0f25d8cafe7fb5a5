#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace gx {

// Lets a scene builder wire touches on an element to any code without a class of its own.
class PointerEvents : public Component, public PointerHandler {
 public:
  using Handler = std::function<void(const PointerEvent&)>;
  std::vector<Handler> down, up, click, drag, enter, exit;

  void onPointerDown(const PointerEvent& e) override { run(down, e); }
  void onPointerUp(const PointerEvent& e) override { run(up, e); }
  void onPointerClick(const PointerEvent& e) override { run(click, e); }
  void onPointerDrag(const PointerEvent& e) override { run(drag, e); }
  void onPointerEnter(const PointerEvent& e) override { run(enter, e); }
  void onPointerExit(const PointerEvent& e) override { run(exit, e); }

 private:
  static void run(const std::vector<Handler>& handlers, const PointerEvent& e);
};

}  // namespace gx
