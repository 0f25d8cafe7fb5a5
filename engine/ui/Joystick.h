#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace gx {

class RectTransform;

// The on-screen movement stick. While a finger drags on it, the offset of the finger from
// the stick's centre, up to `movementRange` reference units, is fed to the input axes as
// -1..1; lifting the finger centres it again.
class Joystick : public Component, public PointerHandler {
 public:
  // The input flag the walking animation reads without knowing the stick: on while the
  // stick is dragged, off when it is released.
  static constexpr std::string_view kIsWalk = "isWalk";

  float movementRange = 100.f;
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  // Follows the finger within the range.
  Ref<RectTransform> handle;

  glm::vec2 value() const { return value_; }

  void onPointerDown(const PointerEvent& e) override;
  void onPointerDrag(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onDisable() override;

 private:
  void follow(const PointerEvent& e);
  void release();
  glm::vec2 value_{0.f};
  bool held_ = false;
  // The finger that holds the stick; a second finger landing on it changes nothing.
  int finger_ = 0;
};

}  // namespace gx
