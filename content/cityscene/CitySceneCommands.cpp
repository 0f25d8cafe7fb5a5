#include "content/cityscene/CitySceneCommands.h"

#include <fmt/format.h>

#include <charconv>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <string>

#include "content/cityscene/CityScene.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "game/player/Look.h"

namespace gx {
namespace {

bool parse(const std::string& text, float& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

void registerCitySceneCommands(Runtime& runtime) {
  Runtime* rt = &runtime;
  runtime.console().addState("city", [rt] {
    const CityScene* city = CityScene::Instance.get();
    return nlohmann::json{{"buildings", city ? city->buildings : 0},
                          {"landmarks", city ? city->landmarks : 0},
                          {"navReady", city && city->navReady},
                          {"objects", rt->world().liveObjectCount()}};
  });
  runtime.console().add("teleport", "teleport X Y Z [HEADING [PITCH]]: put the player there, turned that way",
                        [rt](const Console::Args& args) {
                          glm::vec3 p;
                          float heading = 0.f, pitch = 0.f;
                          const bool ok = args.size() >= 3 && args.size() <= 5 && parse(args[0], p.x) &&
                                          parse(args[1], p.y) && parse(args[2], p.z) &&
                                          (args.size() < 4 || parse(args[3], heading)) &&
                                          (args.size() < 5 || parse(args[4], pitch));
                          if (!ok)
                            return CommandResult::fail("usage: teleport X Y Z [HEADING [PITCH]] (metres, degrees)");
                          Object* player = rt->world().findWithTag("Player");
                          if (!player) return CommandResult::fail("teleport: no player in this scene");
                          player->transform().setPosition(p);
                          Look* look = rt->world().findComponent<Look>();
                          if (look && args.size() >= 4) {
                            look->Turn(heading, args.size() == 5 ? pitch : look->pitch);
                          } else if (args.size() >= 4) {
                            player->transform().setEulerAngles({0.f, heading, 0.f});
                          }
                          return CommandResult::done(fmt::format("teleported to ({}, {}, {})", p.x, p.y, p.z));
                        });
}

}  // namespace gx
