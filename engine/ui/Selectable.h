#pragma once

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace gx {

// Base of the controls the player operates (buttons, toggles, sliders, text fields): the
// interactable switch, the pressed state and the tint they give their own graphic.
class Selectable : public Component, public PointerHandler {
 public:
  bool interactable = true;
  glm::vec4 normalTint{1.f};
  glm::vec4 pressedTint{0.78f, 0.78f, 0.78f, 1.f};
  glm::vec4 disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

  // True from a touch going down on the control until that touch lifts, wherever the
  // finger has moved in between.
  bool pressed() const { return pressed_; }
  // Its own switch and every group above it.
  bool isInteractable() const;
  glm::vec4 tint() const;

  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onDisable() override;

 private:
  bool pressed_ = false;
};

}  // namespace gx
