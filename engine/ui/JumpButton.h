#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace gx {

// The on-screen jump button. A press raises the input flag "deerJump" for one second of game
// time and holds the "Jump" input axis at 1 while the finger is down.
class JumpButton : public Component, public PointerHandler {
 public:
  static constexpr float kJumpSeconds = 1.f;
  // The input flag the character's animation reads without knowing the button.
  static constexpr std::string_view kDeerJump = "deerJump";

  static void defineOperations(Operations<JumpButton>& ops);
  // Raises the jump flag for its second, as a press does; the desktop's jump key calls it.
  void raiseFlag();
  void stopJump();

  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onDestroy() override;
};

}  // namespace gx
