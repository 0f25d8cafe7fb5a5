// The HUD's side of stunt mode: the button, the score line and what a score pays.
#include <algorithm>
#include <cmath>

#include "engine/core/Managers.h"
#include "engine/core/Object.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/TextTable.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/director/GameManager.h"
#include "game/economy/Bank.h"
#include "game/hud/GameClock.h"
#include "game/hud/UIManager.h"
#include "game/startup/MyPlayerPrefs.h"
#include "game/world/AudioManager.h"

namespace {

// Points that earn one unit of money; a smaller rise pays nothing.
constexpr float kPointsPerUnit = 100.f;
constexpr int kMaxRewardPerUpdate = 200;
constexpr float kCashSoundRise = 50.f;
constexpr float kLowGravity = -2.f;
constexpr float kRewardTextSeconds = 1.f;

}  // namespace

void UIManager::ActivateStuntMode() {
  GameManager* gm = gx::need<GameManager>();
  // The result is the mode's new state and drives the picture and the score line; a missing
  // GameManager counts as off.
  const bool on = gm && gm->ActivateStunts();
  if (stuntImg) stuntImg->picture = on ? stuntOn : stuntOff;
  show(ScroeTextObj, on);
  if (!on) {
    if (stuntScoreText) stuntScoreText->text.clear();
    return;
  }
  if (stuntScoreText) stuntScoreText->text = gx::formatText("stunt.scoreText", 0);
  gx::Prefs& prefs = runtime().prefs();
  // An entry not yet written reads as 1, so the help opens the first time; the 0 saved below keeps
  // it from opening again.
  if (prefs.getInt(MyPlayerPrefs::FirstStunt, 1) == 1) {
    show(stuntHelp, true);
    prefs.setInt(MyPlayerPrefs::FirstStunt, 0);
    // Stays stopped until HideStuntHelp resumes it.
    GameClock::stop(runtime());
  }
}

void UIManager::HideStuntHelp() {
  show(stuntHelp, false);
  GameClock::resume(runtime(), *this);
}

// Whole hundreds only, capped, then halved in low gravity: a rise of 350 pays 3, or 1 when halved;
// 50000 makes 500 units, cut to 200, or 100 when halved. The negated test also sends NaN to 0.
int UIManager::stuntReward(float rise, bool lowGravity) {
  // Clamped while still a float: a huge or broken total never overflows the money.
  if (!(rise >= kPointsPerUnit)) return 0;
  const float units = std::min(std::trunc(rise / kPointsPerUnit), static_cast<float>(kMaxRewardPerUpdate));
  const int reward = static_cast<int>(units);
  return lowGravity ? reward / 2 : reward;
}

void UIManager::UpdateScore(const std::string& text, float total) {
  // A car that is not in stunt mode (or no longer has the player in it) earns nothing.
  if (!stunter) {
    // Keeps up with the total while nothing is earned, so those points are not paid in one lump
    // once stunting starts.
    lastScore = total;
    return;
  }
  if (stuntScoreText) stuntScoreText->text = text;
  const float rise = total - lastScore;
  if (rise > kCashSoundRise)
    if (auto* audio = gx::need<AudioManager>()) audio->PlayGlobalAudio(audio->cash);
  if (rise >= kPointsPerUnit) {
    const gx::PhysicsWorld* physics = gx::physicsWorldOf(runtime());
    // An exact comparison: gravity of (0, -2, 0) halves the reward, and any other value pays in
    // full.
    const bool low = physics && physics->gravity() == glm::vec3(0.f, kLowGravity, 0.f);
    const int reward = stuntReward(rise, low);
    if (Bank* bank = gx::need<Bank>()) {
      bank->CollectMoney(reward);
      if (moneyAddedText) moneyAddedText->text = gx::formatText("hud.moneyAdded", reward);
      invoke("ResetRewardText", kRewardTextSeconds);
      Flash();
    }
    UpdateMoneyText();
  }
  // Moves on whether or not money was paid, so each call is judged by its own rise: two rises of
  // 60 pay nothing.
  lastScore = total;
}
