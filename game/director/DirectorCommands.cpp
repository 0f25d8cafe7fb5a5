#include "game/director/DirectorCommands.h"

#include <cmath>
#include <optional>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/core/Runtime.h"
#include "game/director/GameManager.h"

namespace {

std::optional<float> number(const std::string& s) {
  try {
    size_t used = 0;
    const float v = std::stof(s, &used);
    if (used == s.size() && std::isfinite(v)) return v;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

gx::CommandResult explode(const gx::Console::Args& args) {
  constexpr const char* kUsage = "usage: explode X Y Z [radius] [strength]";
  if (args.size() < 3 || args.size() > 5) return gx::CommandResult::fail(kUsage);
  GameManager* gm = GameManager::Instance.get();
  if (!gm) return gx::CommandResult::fail("explode: no director in this scene");
  float values[5] = {0.f, 0.f, 0.f, static_cast<float>(gm->grenadeRadius), 1.f};
  for (size_t i = 0; i < args.size(); ++i) {
    const std::optional<float> v = number(args[i]);
    if (!v) return gx::CommandResult::fail(fmt::format("explode: '{}' is not a number; {}", args[i], kUsage));
    values[i] = *v;
  }
  if (values[3] < 0.f) return gx::CommandResult::fail("explode: the radius cannot be negative");
  gm->MakeExplosion({values[0], values[1], values[2]}, values[3], values[4]);
  return gx::CommandResult::done(
      fmt::format("boom at ({}, {}, {}), radius {}, strength {}", values[0], values[1], values[2], values[3], values[4]));
}

}  // namespace

void DirectorCommands::registerAll(gx::Runtime& rt) {
  rt.console().add("explode", "explode X Y Z [radius] [strength]: a blast as a grenade's (radius 10, strength 1)",
                   explode);
  rt.console().addState("director", []() -> nlohmann::json {
    const GameManager* gm = GameManager::Instance.get();
    if (!gm) return nullptr;
    return {{"liveGrenades", gm->activeGrenades.size()}, {"fencesDown", gm->fences.size()}};
  });
}
