/*
 * Walks a list of step texts: a finish pays the reward, moves MissionIndex on by one and puts the
 * next text in the bubble. MissionFinish runs as a plain virtual call or, once the index reaches
 * 2, as a timed call by the name registered in defineOperations, so that name and the one given to
 * invoke must match. Both routes pass the same end check.
 */
#include "game/hud/Mission.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Managers.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/Bank.h"
#include "game/host/AndroidTool.h"
#include "game/hud/UIManager.h"

namespace {

// currentText returns a reference, so the empty case needs a string that outlives the call.
const std::string kNoText;

}  // namespace

void Mission::onStart() {
  showText();
  if (auto* button = object().get<gx::Button>()) button->onClick.push_back([this] { MissionButtonClick(); });
}

void Mission::MissionButtonClick() {
  if (gx::Object* bubble = object().child(0)) bubble->setActive(true);
  AndroidTool::single().Ad2Func();
}

void Mission::MissionFinish() {
  // The last text is where the chain ends: nothing finishes it, and a stray finish (a late
  // timed call, a scene that starts past the end) neither pays nor reads past the texts.
  if (chainDone()) {
    gx::Log::info(fmt::format("MissionIndex{} is the last step; nothing to finish", MissionIndex));
    showText();
    return;
  }
  AndroidTool::single().Ad2Func();
  gx::Log::info(fmt::format("MissionIndex{}——Finish", MissionIndex));
  if (gx::Object* reward = object().child(1)) reward->setActive(true);
  MissionIndex += 1;
  showText();
  if (auto* bank = gx::need<Bank>()) bank->CollectMoney(kReward);
  gx::Log::info("AddMoney");
  if (auto* ui = gx::need<UIManager>()) ui->UpdateMoneyText();
  gx::Log::info(std::to_string(MissionIndex));
  if (MissionIndex == 2) invoke("MissionFinish", kWanderSeconds);
}

const std::string& Mission::currentText() const {
  if (MissionText.empty()) return kNoText;
  const size_t last = MissionText.size() - 1;
  return MissionText[std::min(last, static_cast<size_t>(std::max(0, MissionIndex)))];
}

// The size is cast before 1 is taken off, so an empty list gives -1 and counts as done instead of
// wrapping round. With 5 texts, indexes 0 to 3 can be finished and 4 is the end.
bool Mission::chainDone() const { return MissionIndex >= static_cast<int32_t>(MissionText.size()) - 1; }

gx::Text* Mission::bubbleLabel() const {
  gx::Object* bubble = object().child(0);
  gx::Object* label = bubble ? bubble->child(0) : nullptr;
  return label ? label->get<gx::Text>() : nullptr;
}

void Mission::showText() {
  if (gx::Text* label = bubbleLabel()) label->text = currentText();
}

void Mission::defineOperations(gx::Operations<Mission>& ops) { ops.add("MissionFinish", &Mission::MissionFinish); }
