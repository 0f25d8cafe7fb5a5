/*
 * Lets the console award stunt points and read stunt mode back. Both the command and the state
 * section find the driven car's detector anew on each call, so they follow the player from car to
 * car.
 */
#include "game/hud/StuntCommands.h"


#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/CommandArgs.h"
#include "engine/core/Console.h"
#include "engine/core/Managers.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/StuntDetector.h"
#include "game/director/GameManager.h"
#include "game/hud/UIManager.h"
#include "game/vehicles/MobileInputGet.h"

namespace {

// The stunt detector of the car the player sits in, or nullptr.
gx::StuntDetector* drivenDetector() {
  // Null without a GameManager, on foot, or when the car carries no detector, so callers must
  // check the result.
  const GameManager* gm = gx::need<GameManager>();
  if (!gm || !gm->InTheCar || !gm->carToDrive) return nullptr;
  return gm->carToDrive->object().get<gx::StuntDetector>();
}

// Stunt mode has no flag of its own here: it is read as the driven car steering by accelerometer.
bool stuntModeOn() {
  const GameManager* gm = gx::need<GameManager>();
  return gm && gm->InTheCar && gm->carToDrive && gm->carToDrive->useAccelerometer;
}

}  // namespace

void StuntCommands::registerAll(gx::Runtime& rt) {
  gx::Console& c = rt.console();
  c.add("stunt", "score N: N points for a finished stunt on the car being driven", [](const gx::Console::Args& a) {
    constexpr const char* kUsage = "usage: stunt score N (N a number of points, 1 or more)";
    // The size is checked first, so that reading a[0] and a[1] stays in range.
    if (a.size() != 2 || a[0] != "score") return gx::CommandResult::fail(kUsage);
    const double points = gx::CommandArgs::number(a[1], "N", 1.0, 1e9);
    gx::StuntDetector* stunt = drivenDetector();
    if (!stunt) return gx::CommandResult::fail("stunt: the player is not in a car");
    stunt->award(points);
    return gx::CommandResult::done(fmt::format("stunt score {:.0f}", stunt->score()));
  });
  c.addState("stunt", [] {
    const UIManager* ui = gx::need<UIManager>();
    const gx::StuntDetector* stunt = drivenDetector();
    // Every value has a fallback, so the section keeps the same keys on foot or without a
    // UIManager: false, 0 or empty text.
    return nlohmann::json{{"on", stuntModeOn()},
                          {"score", stunt ? stunt->score() : 0.f},
                          {"lastScore", ui ? ui->lastScore : 0.f},
                          {"helpShown", ui && UIManager::shown(ui->stuntHelp)},
                          {"text", ui && ui->stuntTxt ? ui->stuntTxt->text : std::string()},
                          {"scoreText", ui && ui->stuntScoreText ? ui->stuntScoreText->text : std::string()}};
  });
}
