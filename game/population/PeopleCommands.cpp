/*
 * Adds console forms for looking at and arranging the city's people: `face` for a person or
 * officer, `people` to list or gather the pool, and a `people` state of counts. The numbered
 * `face` form, the list and the gathering work on the AIManager's alivePeople, while the nearest
 * search walks the world's root objects and needs no manager. Handlers look up the manager, player
 * or look component on each call and keep none of them. Two of them capture the runtime by
 * reference, so it must outlive them.
 */
#include "game/population/PeopleCommands.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/CommandArgs.h"
#include "engine/core/Console.h"
#include "engine/core/Managers.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/population/AIManager.h"
#include "game/player/Look.h"
#include "game/population/ManAI.h"

namespace {

// A null entry adds nothing: the && stops before the dereference, and the bool result counts as 0
// or 1.
int countActive(const std::vector<gx::Ref<gx::Object>>& people) {
  int n = 0;
  for (const auto& p : people) n += p && p->activeSelf();
  return n;
}

// Switched on, but with its skeleton off because no camera sees it.
bool unseen(const gx::Object& person) {
  // A person without a ManAI or without a rig doesn't count as unseen.
  const ManAI* m = person.get<ManAI>();
  return person.activeSelf() && m && m->rig && !m->rig->activeSelf();
}

int countUnseen(const std::vector<gx::Ref<gx::Object>>& people) {
  int n = 0;
  for (const auto& p : people) n += p && unseen(*p);
  return n;
}

// The living person or officer closest to `from`.
gx::Object* nearest(gx::World& world, glm::vec3 from, bool police) {
  gx::Object* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  // Only root objects are looked at, so a person parented under another object is not found.
  for (const auto& root : world.roots()) {
    const ManAI* m = root->get<ManAI>();
    if (!root->activeSelf() || !m || !m->IsAlive || m->IsPolice != police) continue;
    const float d = glm::distance(root->transform().position(), from);
    // The strict comparison keeps the earlier root on a tie; if nobody passes the filter, the
    // result stays null and the caller must check it.
    if (d < bestDistance) {
      bestDistance = d;
      best = root.get();
    }
  }
  return best;
}

// Lines the first N pedestrians of the pool up across the player's view, 8 m ahead, to look
// a crowd over. Each is switched off and on again so its agent starts from the new place.
gx::CommandResult gather(gx::World& world, std::vector<gx::Ref<gx::Object>>& people, const gx::Console::Args& a) {
  if (a.size() != 2 || a[0] != "gather") return gx::CommandResult::fail("usage: people [gather N]");
  // With an empty pool the upper bound would be 0, below the lower one; the max makes the range 1
  // to 1, and the loop then moves nobody.
  const int n = gx::CommandArgs::integer(a[1], "N", 1, static_cast<int>(std::max<size_t>(people.size(), 1)));
  gx::Object* player = world.findWithTag("Player");
  if (!player) return gx::CommandResult::fail("people: no player to gather round");
  const gx::Transform& t = player->transform();
  glm::vec3 ahead = t.forward(), side = t.right();
  // Flattened so that a tilt in the player's transform doesn't raise or sink the row; this can
  // shorten the vectors, so they are normalized where they are used.
  ahead.y = side.y = 0.f;
  int moved = 0;
  for (gx::Ref<gx::Object>& ref : people) {
    gx::Object* p = ref.get();
    // A null entry takes no place in the row, and once n people have moved the rest are passed
    // over.
    if (!p || moved == n) continue;
    // Centres the row on the view with 1.2 m between neighbours: for n = 3 the offsets are -1.2, 0
    // and 1.2.
    const float across = (static_cast<float>(moved) - 0.5f * static_cast<float>(n - 1)) * 1.2f;
    p->setActive(false);
    // The player stands 0.9 m up on his capsule; people stand on their feet.
    p->transform().setPosition(t.position() + glm::vec3(0.f, -0.9f, 0.f) + glm::normalize(ahead) * 8.f +
                               glm::normalize(side) * across);
    p->setActive(true);
    ++moved;
  }
  return gx::CommandResult::done(fmt::format("gathered {}", moved));
}

}  // namespace

void PeopleCommands::registerAll(gx::Runtime& rt) {
  gx::Console& c = rt.console();
  // The point form of `face` stays the player's; these forms name a person instead.
  c.extend("face", "person nearest|N | police nearest",
           [&rt](const gx::Console::Args& a) -> std::optional<gx::CommandResult> {
    const bool police = a.size() == 2 && a[0] == "police" && a[1] == "nearest";
    if (!police && !(a.size() == 2 && a[0] == "person")) return std::nullopt;
    Look* look = rt.world().findComponent<Look>();
    if (!look) return gx::CommandResult::fail("face: no first-person look in this scene");
    gx::Object* target = nullptr;
    if (police || a[1] == "nearest") {
      target = nearest(rt.world(), look->transform().position(), police);
    } else if (const AIManager* ai = gx::maybe<AIManager>()) {
      // The command answers for a scene without people itself.
      const auto& people = ai->alivePeople;
      if (people.empty()) return gx::CommandResult::fail("face: nobody to face");
      // N is the index that `people` prints, from 0 to size - 1. The entry there may still be
      // null, which the check on target below catches.
      const int k = gx::CommandArgs::integer(a[1], "N", 0, static_cast<int>(people.size()) - 1);
      target = people[static_cast<size_t>(k)].get();
    }
    if (!target) return gx::CommandResult::fail("face: nobody to face");
    // The head of a person, the middle of an officer's body.
    const float height = police ? 1.1f : 1.6f;
    look->TurnToward(target->transform().position() + glm::vec3(0.f, height, 0.f));
    return gx::CommandResult::done(fmt::format("facing {}", target->name()));
  });
  c.add("people", "[gather N]: list the pool, or bring N of it in a row ahead of the player",
        [&rt](const gx::Console::Args& a) {
    AIManager* ai = gx::maybe<AIManager>();
    if (!ai) return gx::CommandResult::fail("no population in this scene");
    auto& people = ai->alivePeople;
    // Anything typed after `people` goes to gather, which answers a wrong form with the usage
    // line.
    if (!a.empty()) return gather(rt.world(), people, a);
    std::string out;
    for (size_t k = 0; k < people.size(); ++k) {
      const gx::Object* p = people[k].get();
      // A null entry prints nothing but still uses up its k, so the printed numbers stay valid for
      // `face person N`.
      if (!p) continue;
      const ManAI* man = p->get<ManAI>();
      const glm::vec3 at = p->transform().position();
      // A person without a ManAI shows health 0 and mode "?". The two suffixes can't both apply,
      // since unseen requires an active object.
      out += fmt::format("{} ({:.1f}, {:.1f}, {:.1f}) health {} {}{}\n", k, at.x, at.y, at.z, man ? man->health : 0,
                         man ? man->mode() : "?", !p->activeSelf() ? " (off)" : unseen(*p) ? " (unseen)" : "");
    }
    return gx::CommandResult::done(out);
  });
  c.addState("people", [] {
    const AIManager* people = gx::need<AIManager>();
    // Without a manager the state is a null JSON value, which a reader can tell from a population
    // whose counts are all zero.
    if (!people) return nlohmann::json();
    const AIManager& ai = *people;
    return nlohmann::json{{"alive", ai.alivePeople.size()},
                          {"active", countActive(ai.alivePeople)},
                          {"unseen", countUnseen(ai.alivePeople)},
                          {"idle", ai.idlePeople.size()},
                          {"shop", ai.shopPeople.size()},
                          {"police", ai.AlivePolice},
                          {"activeCount", ai.ActivePeopleCount}};
  });
}
