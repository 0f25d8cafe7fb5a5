// The HUD's side of the phone: bringing it up and down, and the selfie camera's screen.
#include "engine/anim/Animator.h"
#include "engine/core/Managers.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/economy/Bank.h"
#include "game/host/AndroidTool.h"
#include "game/hud/UIManager.h"
#include "game/world/AudioManager.h"

void UIManager::ShowMobile(bool show) {
  if (tutorialStepIs(4)) finishTutorialStep();
  if (show) AndroidTool::single().Ad2Func();
  CloseMobile(show);
}

void UIManager::CloseMobile(bool show) {
  if (anim) anim->setBool("ShowMob", show);
  if (auto* audio = gx::need<AudioManager>()) audio->PlayGlobalAudio(audio->woosh);
  if (!show) DigitalButtonSound();
  if (dateTxt)
    if (const Bank* bank = gx::need<Bank>()) dateTxt->text = bank->GetTime();
}

void UIManager::EnableSelfieUI(bool on) {
  show(FPSControls, !on);
  show(Hud, !on);
  // The full map is a screen of its own: coming back from the camera never opens it.
  if (on) show(Map, false);
  show(selfieUi, on);
}
