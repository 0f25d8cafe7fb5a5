#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gx {
class Animator;
class CanvasGroup;
class Object;
}  // namespace gx

class UIManager;

// Whether the game stands paused, and the pause menu that shows it. The paused state is
// its own: it does not follow the time value, so a game paused from slow motion resumes
// into slow motion, and the menu may slide away (for the tutorial) while the game stays
// paused. The menu slides in and out on real time, following the HUD's "Pause" flag.
class PauseMenu : public gx::Component {
 public:
  static constexpr float kSlideSeconds = 0.25f;
  static constexpr float kSlideFrom = 700.f;  // reference units above its place

  gx::Ref<gx::Animator> anim;
  gx::Ref<gx::Object> panel;  // the pause menu, `PauseMenuObj`
  gx::Ref<gx::Object> card;   // what slides in
  gx::Ref<gx::CanvasGroup> fade;

  bool paused() const { return paused_; }
  // Stops the game and brings the menu in; false (with a log line) when the game is over,
  // since a dead game is never paused nor resumed from here.
  bool pause(UIManager& ui);
  // Lets the game run again at the speed it had, unless another screen still holds it.
  void resume(UIManager& ui);
  // The menu slides away while the game stays paused (the tutorial opened over it).
  void hideMenu();

  void onFrame() override;

 private:
  bool paused_ = false;
  float shown_ = 0.f;  // 0 away, 1 in place
};
