#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gx {
class Animator;
class Object;
class Text;
class UiImage;
}  // namespace gx

// What the HUD's animation triggers look like: a red flash when hurt, a white one for
// "Flash", the saved-game notice after "ShowMsg", and the action line ("AT": a kill's
// praise, a cheat's notice) that stays a moment and fades. It runs on real time, so the flashes
// still fade while the game-over panel has stopped the clock.
class HudEffects : public gx::Component {
 public:
  static constexpr float kHurtSeconds = 0.45f;
  static constexpr float kFlashSeconds = 0.3f;
  static constexpr float kNoticeSeconds = 2.f;
  static constexpr float kActionSeconds = 2.f;
  static constexpr float kActionFade = 0.5f;

  gx::Ref<gx::Animator> anim;
  gx::Ref<gx::UiImage> hurtOverlay;
  gx::Ref<gx::UiImage> flashOverlay;
  gx::Ref<gx::Object> savedNotice;
  gx::Ref<gx::Text> actionLine;

  void onFrame() override;

 private:
  bool fired(const char* trigger);
  static void fade(gx::UiImage* overlay, float& timer, float seconds, float peak, float dt);

  float hurt_ = 0.f;
  float flash_ = 0.f;
  float notice_ = 0.f;
  float action_ = 0.f;
};
