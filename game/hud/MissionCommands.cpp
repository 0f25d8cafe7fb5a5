/*
 * Registers three console state sections, each a function that looks its objects up anew when it
 * runs and returns JSON. Nothing is cached between calls, so a section follows scene changes; the
 * mission and ferris sections give a null value when what they report on is absent. The functions
 * keep a reference to the runtime, which must outlive the console's use of them.
 */
#include "game/hud/MissionCommands.h"

#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/core/Managers.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "game/director/GameManager.h"
#include "game/hud/Mission.h"
#include "game/hud/UIManager.h"
#include "game/startup/ProgressManager.h"
#include "game/world/FerrisWheel.h"
#include "game/world/MissionTarget.h"
#include "game/world/Secret.h"

namespace {

bool shown(const gx::Object* o) { return o && o->activeInHierarchy(); }

}  // namespace

void MissionCommands::registerAll(gx::Runtime& rt) {
  gx::Console& c = rt.console();
  c.addState("mission", [&rt] {
    const UIManager* ui = gx::need<UIManager>();
    const Mission* m = ui && ui->Mission ? ui->Mission->get<Mission>() : nullptr;
    if (!m) return nlohmann::json();
    // The targets that finish a step still to come, by the step they finish.
    nlohmann::json targets = nlohmann::json::array();
    // With the index at 2, targets for steps 1, 2 and 3 yield 2 and 3, in the order the world
    // returns them.
    for (gx::Object* o : rt.world().findAllWithTag("Target"))
      if (const auto* t = o->get<MissionTarget>(); t && t->TargetIndex >= m->MissionIndex) targets.push_back(t->TargetIndex);
    return nlohmann::json{{"index", m->MissionIndex},
                          {"text", m->currentText()},
                          {"targetsActive", targets},
                          {"shown", shown(&m->object())},
                          {"bubbleShown", shown(m->object().child(0))},
                          {"rewardShown", shown(m->object().child(1))}};
  });
  c.addState("ferris", [&rt] {
    const GameManager* gm = gx::need<GameManager>();
    const FerrisWheel* wheel = rt.world().findComponent<FerrisWheel>();
    if (!gm || !wheel || !gm->ferrisWheelCam) return nlohmann::json();
    const gx::Object& cam = *gm->ferrisWheelCam;
    // Riding is read from the wheel camera's own active flag; off the wheel the seat is -1 without
    // asking the wheel.
    return nlohmann::json{{"riding", cam.activeSelf()}, {"seat", cam.activeSelf() ? wheel->seatOf(cam) : -1}};
  });
  c.addState("secrets", [&rt] {
    const ProgressManager* progress = gx::need<ProgressManager>();
    int hidden = 0;
    for (const auto& root : rt.world().roots()) hidden += static_cast<int>(root->getAllInChildren<Secret>().size());
    return nlohmann::json{{"found", progress ? progress->cassettesFound : 0}, {"hidden", hidden}};
  });
}
