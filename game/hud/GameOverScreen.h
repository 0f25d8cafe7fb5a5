#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gx {
class Animator;
class CanvasGroup;
class Text;
}  // namespace gx

// How the game-over screen comes in on the HUD's "GameOver" trigger: it fades up over the
// stopped game while its line lands from a larger size. Real time, since game time stands
// still behind it.
class GameOverScreen : public gx::Component {
 public:
  static constexpr float kFadeSeconds = 0.8f;
  static constexpr float kLineGrowth = 0.5f;  // how much larger the line starts

  gx::Ref<gx::Animator> anim;
  gx::Ref<gx::CanvasGroup> fade;
  gx::Ref<gx::Text> line;

  void onFrame() override;

 private:
  float shown_ = 1.f;
};
