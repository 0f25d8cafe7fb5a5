/*
 * Adds three sections to the console's state dump, each a callback that looks the UIManager up
 * afresh when it runs and gives a null JSON value while there is none.
 */
#include "game/hud/ScreenStates.h"

#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/core/Managers.h"
#include "engine/core/Object.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "game/hud/UIManager.h"
#include "game/hud/Mission.h"

void ScreenStates::registerAll(gx::Runtime& rt) {
  gx::Console& c = rt.console();
  c.addState("pause", [] {
    const UIManager* ui = gx::need<UIManager>();
    if (!ui) return nlohmann::json();
    return nlohmann::json{{"paused", ui->paused()},
                          {"gameOver", UIManager::shown(ui->GameOverUIObj)},
                          {"menuShown", UIManager::shown(ui->PauseMenuObj)}};
  });
  c.addState("tutorial", [] {
    const UIManager* ui = gx::need<UIManager>();
    if (!ui) return nlohmann::json();
    // The mission sits behind a reference that may be empty; `step` is then null, which a script
    // can tell apart from step 0.
    const Mission* mission = ui->Mission ? ui->Mission->get<Mission>() : nullptr;
    return nlohmann::json{{"shown", UIManager::shown(ui->Tutorial)},
                          {"page", ui->pgid},
                          {"pages", ui->tutPages.size()},
                          {"step", mission ? nlohmann::json(mission->MissionIndex) : nlohmann::json()}};
  });
  // This callback holds the runtime by reference, so the runtime has to outlive it.
  c.addState("gift", [&rt] {
    const UIManager* ui = gx::need<UIManager>();
    if (!ui) return nlohmann::json();
    // Only the stored value 2 counts as taken; a missing key reads as 0.
    return nlohmann::json{{"taken", rt.prefs().getInt("NewPlayerGift", 0) == 2},
                          {"buttonShown", UIManager::shown(ui->GiftBtnObj)},
                          {"panelShown", UIManager::shown(ui->GiftPanel)}};
  });
}
