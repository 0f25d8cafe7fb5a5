/*
 * Adds a state section and a command to the runtime's console. Both are lambdas that run later and
 * look up the city, the player and the view afresh on each call, so they hold nothing that belongs
 * to one scene. Teleport reads all its numbers first, then moves the player and turns the view.
 */
#include "content/cityscene/CitySceneCommands.h"

#include <fmt/format.h>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <string>

#include "content/cityscene/CityScene.h"
#include "engine/core/CommandArgs.h"
#include "engine/core/Managers.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "game/player/Look.h"

namespace gx {
namespace {

// Headings and pitches beyond a few turns are a typing slip, not a wish to spin.
constexpr float kAngleLimit = 3600.f;

}  // namespace

void registerCitySceneCommands(Runtime& runtime) {
  // The lambdas keep this pointer, so the runtime must outlive the console's entries.
  Runtime* rt = &runtime;
  runtime.console().addState("city", [rt] {
    // Null when no city is running: the counts then read 0 and navReady false, while the object
    // count still comes from the world.
    const CityScene* city = gx::need<CityScene>();
    return nlohmann::json{{"buildings", city ? city->buildings : 0},
                          {"landmarks", city ? city->landmarks : 0},
                          {"navReady", city && city->navReady},
                          {"objects", rt->world().liveObjectCount()}};
  });
  runtime.console().add("teleport", "teleport X Y Z [HEADING [PITCH]]: put the player there, turned that way",
                        [rt](const Console::Args& args) {
                          if (args.size() < 3 || args.size() > 5)
                            return CommandResult::fail("usage: teleport X Y Z [HEADING [PITCH]] (metres, degrees)");
                          const glm::vec3 p = CommandArgs::point(args, 0);
                          // The 0 for a missing heading is never applied, as both turns below ask
                          // for at least four arguments.
                          const float heading =
                              args.size() >= 4 ? CommandArgs::real(args[3], "HEADING", -kAngleLimit, kAngleLimit) : 0.f;
                          const float pitch = args.size() == 5 ? CommandArgs::real(args[4], "PITCH", -90.f, 90.f) : 0.f;
                          Object* player = rt->world().findWithTag("Player");
                          if (!player) return CommandResult::fail("teleport: no player in this scene");
                          player->transform().setPosition(p);
                          Look* look = rt->world().findComponent<Look>();
                          // Three arguments leave the facing alone. "teleport 10 0 5 90" turns to
                          // 90 and passes the current pitch back in; a fifth argument replaces it.
                          if (look && args.size() >= 4) {
                            look->Turn(heading, args.size() == 5 ? pitch : look->pitch);
                          } else if (args.size() >= 4) {
                            // Without a Look only the heading can be applied, by turning the
                            // player object about y.
                            player->transform().setEulerAngles({0.f, heading, 0.f});
                          }
                          return CommandResult::done(fmt::format("teleported to ({}, {}, {})", p.x, p.y, p.z));
                        });
}

}  // namespace gx
