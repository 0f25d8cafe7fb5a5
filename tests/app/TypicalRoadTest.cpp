#include <gtest/gtest.h>

#include <array>
#include <string>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/director/GameManager.h"
#include "game/economy/Bank.h"
#include "game/player/Look.h"
#include "game/population/AIManager.h"
#include "game/population/ManAI.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/support/CityRun.h"

namespace {

// The whole game in the generated city, played through the console as a script would.
struct City {
  gx::test::LogCapture log;
  gx::test::CityRun run{11};
  gx::Runtime& rt = run.runtime();

  void frames(int n) { run.frames(n); }
  void command(const std::string& line) {
    const gx::CommandResult r = rt.console().execute(line);
    ASSERT_TRUE(r.ok) << line << ": " << r.output;
  }
  gx::Object& player() { return *rt.world().findWithTag("Player"); }
  Look& look() { return *rt.world().findComponent<Look>(); }

  // The nearest walking pedestrian that is switched on.
  gx::Object* nearestWalker() {
    gx::Object* best = nullptr;
    float bestDistance = 1e9f;
    for (const auto& ref : AIManager::Instance->alivePeople) {
      gx::Object* p = ref.get();
      const ManAI* m = p ? p->get<ManAI>() : nullptr;
      if (!m || !p->activeSelf() || !m->IsAlive) continue;
      const float d = glm::distance(p->transform().position(), player().transform().position());
      if (d < bestDistance) bestDistance = d, best = p;
    }
    return best;
  }
  int indexOf(const gx::Object& person) {
    const auto& people = AIManager::Instance->alivePeople;
    for (size_t k = 0; k < people.size(); ++k)
      if (people[k].get() == &person) return static_cast<int>(k);
    return -1;
  }
  // Steps up beside the person, on whichever side the view reaches it, as a player would.
  bool standInViewOf(gx::Object& person) {
    static constexpr std::array<glm::vec3, 4> kSides{{{3.f, 0.f, 0.f}, {-3.f, 0.f, 0.f}, {0.f, 0.f, 3.f}, {0.f, 0.f, -3.f}}};
    auto* physics = rt.system<gx::PhysicsWorld>();
    for (const glm::vec3& side : kSides) {
      const glm::vec3 at = person.transform().position() + side;
      command(fmt::format("tp {} {} {}", at.x, at.y + 1.f, at.z));
      frames(3);
      command(fmt::format("face person {}", indexOf(person)));
      const auto hit = physics->raycast(look().transform().position(), look().transform().forward(), 20.f);
      if (hit && hit->object && hit->object->tag() == "PPL") return true;
    }
    return false;
  }
};

TEST(TypicalRoad, ShootingAPedestrianDeadRaisesTheWantedLevelBringsOfficersAndItsCashPays) {
  City city;
  ASSERT_TRUE(AIManager::Instance && GameManager::Instance && Bank::Instance);
  GameManager& director = *GameManager::Instance;
  city.command("ui tap TutorialClose");  // the first visit opens on the tutorial
  // The rifle is bought first, as a player must: the tester's money key, then the shop,
  // and back to the street where the people are.
  const glm::vec3 start = city.player().transform().position();
  city.command("key q");
  city.frames(30);  // past the scene's opening notice, which takes the first touches
  city.command("buy gun 2");
  city.frames(2);
  ASSERT_EQ(city.rt.console().state()["inventory"]["guns"][2]["bought"], true) << gx::test::LogCapture::all();
  city.command(fmt::format("tp {} {} {}", start.x, start.y, start.z));
  city.frames(30);
  city.command("weapon 0");

  // A person who turns on the player when first hit is no innocent: try the next one.
  glm::vec3 deathSpot{0.f};
  int moneyAtDeath = 0;
  for (int attempt = 0; attempt < 8 && director.wantedLevel == 0; ++attempt) {
    gx::Object* victim = city.nearestWalker();
    ASSERT_NE(victim, nullptr);
    if (!city.standInViewOf(*victim)) continue;
    ManAI& man = *victim->get<ManAI>();
    for (int i = 0; i < 600 && man.IsAlive; ++i) {
      if (i % 4 == 0) city.command(fmt::format("face person {}", city.indexOf(*victim)));
      // Short bursts, so the trigger is let go soon after the person falls.
      if (i % 20 == 0) city.command("hold Firetouch 0.25");
      city.frames(1);
    }
    ASSERT_FALSE(man.IsAlive) << "the rifle never brought the person down";
    deathSpot = victim->transform().position();
    moneyAtDeath = Bank::Instance->MyMoney;
  }
  ASSERT_EQ(director.wantedLevel, 1);
  city.frames(2);
  EXPECT_EQ(AIManager::Instance->AlivePolice, 2);

  // The cash bursts out and lands near the body; walking over it pays (it may even land at
  // the player's feet and pay at once).
  city.frames(90);
  gx::Object* bundle = nullptr;
  for (gx::Object* o : city.rt.world().findAllWithTag("Money"))
    if (o->name() == "Cash" && glm::distance(o->transform().position(), deathSpot) < 4.f) bundle = o;
  if (bundle) {
    const glm::vec3 at = bundle->transform().position();
    city.command(fmt::format("tp {} {} {}", at.x, at.y + 1.f, at.z));
    city.frames(3);
  }
  EXPECT_GE(Bank::Instance->MyMoney, moneyAtDeath + 10);
  EXPECT_LE(Bank::Instance->MyMoney, moneyAtDeath + 35) << "one bundle pays once";
}

}  // namespace
