#include "game/population/PeopleCommands.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "game/population/AIManager.h"
#include "game/population/ManAI.h"

namespace {

int countActive(const std::vector<gx::Ref<gx::Object>>& people) {
  int n = 0;
  for (const auto& p : people) n += p && p->activeSelf();
  return n;
}

}  // namespace

void PeopleCommands::registerAll(gx::Runtime& rt) {
  gx::Console& c = rt.console();
  c.add("people", "", [](const gx::Console::Args&) {
    if (!AIManager::Instance) return gx::CommandResult::fail("no population in this scene");
    std::string out;
    const auto& people = AIManager::Instance->alivePeople;
    for (size_t k = 0; k < people.size(); ++k) {
      const gx::Object* p = people[k].get();
      if (!p) continue;
      const ManAI* man = p->get<ManAI>();
      const glm::vec3 at = p->transform().position();
      out += fmt::format("{} ({:.1f}, {:.1f}, {:.1f}) health {} {}{}\n", k, at.x, at.y, at.z, man ? man->health : 0,
                         man ? man->mode() : "?", p->activeSelf() ? "" : " (off)");
    }
    return gx::CommandResult::done(out);
  });
  c.addState("people", [] {
    if (!AIManager::Instance) return nlohmann::json();
    const AIManager& ai = *AIManager::Instance;
    return nlohmann::json{{"alive", ai.alivePeople.size()},
                          {"active", countActive(ai.alivePeople)},
                          {"idle", ai.idlePeople.size()},
                          {"shop", ai.shopPeople.size()},
                          {"police", ai.AlivePolice},
                          {"activeCount", ai.ActivePeopleCount}};
  });
}
