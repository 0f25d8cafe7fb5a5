#pragma once

#include <functional>
#include <vector>

#include "engine/ui/Selectable.h"

namespace gx {

// A control that runs its handlers when tapped: the touch goes down and lifts on it.
class Button : public Selectable {
 public:
  std::vector<std::function<void()>> onClick;

  // Runs the handlers as a tap would, if the button is interactable.
  void click();

  void onPointerClick(const PointerEvent& e) override;
};

}  // namespace gx
