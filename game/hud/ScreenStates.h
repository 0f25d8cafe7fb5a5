#pragma once

namespace gx {
class Runtime;
}

// The state sections of the HUD's screens, for scripts and tests: `pause` {paused, gameOver,
// menuShown}, `tutorial` {shown, page, pages, step} and `gift` {taken, buttonShown, panelShown}.
class ScreenStates {
 public:
  static void registerAll(gx::Runtime& rt);
};
