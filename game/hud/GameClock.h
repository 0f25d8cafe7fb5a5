#pragma once

namespace gx {
class Runtime;
}

class UIManager;

// Game time stands still while a screen that stops it is up: the pause menu, the full map,
// the game-over screen, the first stunt help. Closing one lets time run again only when no
// other is still up, and at the speed it ran at before, so slow motion goes on where it left
// off.
class GameClock {
 public:
  static void stop(gx::Runtime& rt);
  static void resume(gx::Runtime& rt, const UIManager& ui);
  static bool heldByScreen(const UIManager& ui);
};
