#include "engine/ui/JumpButton.h"

#include "engine/core/Runtime.h"

namespace gx {

void JumpButton::defineOperations(Operations<JumpButton>& ops) { ops.add("stopJump", &JumpButton::stopJump); }

void JumpButton::stopJump() { runtime().input().setFlag(kDeerJump, false); }

void JumpButton::raiseFlag() {
  runtime().input().setFlag(kDeerJump, true);
  // A second press restarts the second rather than ending it early.
  cancelInvoke("stopJump");
  invoke("stopJump", kJumpSeconds);
}

void JumpButton::onPointerDown(const PointerEvent&) {
  raiseFlag();
  runtime().input().setAxis("Jump", 1.f);
}

void JumpButton::onPointerUp(const PointerEvent&) { runtime().input().setAxis("Jump", 0.f); }

// The flag outlives the button otherwise: the next scene would start mid-jump.
void JumpButton::onDestroy() { runtime().input().setFlag(kDeerJump, false); }

}  // namespace gx
