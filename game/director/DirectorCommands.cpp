/*
 * Puts two things on the console: a command that sets off a blast at a given point, and a state
 * holding the director's live counts. Both look the GameManager up at the moment they run, so
 * registering needs no scene and neither keeps a pointer to one that has ended.
 */
#include "game/director/DirectorCommands.h"

#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/CommandArgs.h"
#include "engine/core/Console.h"
#include "engine/core/Managers.h"
#include "engine/core/Runtime.h"
#include "game/director/GameManager.h"

namespace {

gx::CommandResult explode(const gx::Console::Args& args) {
  constexpr const char* kUsage = "usage: explode X Y Z [radius] [strength]";
  if (args.size() < 3 || args.size() > 5) return gx::CommandResult::fail(kUsage);
  GameManager* gm = gx::need<GameManager>();
  if (!gm) return gx::CommandResult::fail("explode: no director in this scene");
  const glm::vec3 at = gx::CommandArgs::point(args, 0);
  // A radius left out follows the scene's own grenadeRadius. One that is given is read against the
  // same upper limit MakeExplosion holds to.
  const float radius = args.size() > 3 ? gx::CommandArgs::real(args[3], "radius", 0.f, GameManager::kMaxBlastRadius)
                                       : static_cast<float>(gm->grenadeRadius);
  const float strength =
      args.size() > 4 ? gx::CommandArgs::real(args[4], "strength", 0.f, GameManager::kMaxBlastStrength) : 1.f;
  gm->MakeExplosion(at, radius, strength);
  return gx::CommandResult::done(
      fmt::format("boom at ({}, {}, {}), radius {}, strength {}", at.x, at.y, at.z, radius, strength));
}

}  // namespace

void DirectorCommands::registerAll(gx::Runtime& rt) {
  rt.console().add("explode", "explode X Y Z [radius] [strength]: a blast as a grenade's (radius 10, strength 1)",
                   explode);
  rt.console().addState("director", []() -> nlohmann::json {
    const GameManager* gm = gx::need<GameManager>();
    // Null tells a script there is no director, which zero counts would not.
    if (!gm) return nullptr;
    return {{"liveGrenades", gm->activeGrenades.size()}, {"fencesDown", gm->fences.size()}};
  });
}
