/*
 * Checks how AIManager fills the streets: the starting pool, switching by distance, recycling,
 * crowd size, people who stand still, and traffic. The walk targets lie at chosen distances along
 * x from a player at the origin, so a person's x tells which target was used. Distance sweeps run
 * on timers, so those tests step frames before reading activeSelf, while spawning, scaling and
 * route lookups are checked straight after the call.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavArea.h"
#include "engine/nav/NavSystem.h"
#include "game/population/ManAI.h"
#include "tests/game/population/Town.h"

namespace {

TEST(Population, StartMakesThePoolAtTargetsAndSwitchesOffTheFarOnes) {
  Town town({{10.f, 0.f, 0.f}, {200.f, 0.f, 0.f}});
  ASSERT_EQ(town.ai->alivePeople.size(), 15u);
  town.seconds(0.3f);
  int on = 0;
  for (auto& p : town.ai->alivePeople) {
    const float x = p->transform().position().x;
    EXPECT_TRUE(x == 10.f || x == 200.f);
    EXPECT_EQ(p->activeSelf(), x == 10.f);
    on += p->activeSelf();
  }
  // Both bounds are needed: had every person been drawn to one target, the loop above would have
  // tested only one side of the distance rule.
  EXPECT_GT(on, 0);
  EXPECT_LT(on, 15) << "with seed 1 both targets are drawn";
}

TEST(Population, InteriorShrinksThePeopleDistanceAndLeavingRestoresIt) {
  // At 30 m the crowd is inside the normal distance and outside the interior one, so the same
  // people must go off and come back on.
  Town town({{30.f, 0.f, 0.f}});
  town.ai->MinimizeDist();
  town.seconds(0.2f);
  for (auto& p : town.ai->alivePeople) EXPECT_FALSE(p->activeSelf());
  town.ai->ResetDist();
  town.seconds(0.2f);
  for (auto& p : town.ai->alivePeople) EXPECT_TRUE(p->activeSelf());
}

TEST(Population, RingPointLiesStrictlyBetweenThreeQuartersAndTheWholeDistance) {
  struct Case {
    std::vector<glm::vec3> targets;
    float expectedX;  // 0: none
  };
  // The cases put the ring between 112.5 and 150, both ends excluded: 112.5 is passed over for
  // 120, 150 for 149, and 20 is too near to count.
  const Case cases[] = {
      {{{112.5f, 0.f, 0.f}, {120.f, 0.f, 0.f}}, 120.f},
      {{{112.5f, 0.f, 0.f}}, 0.f},
      {{{150.f, 0.f, 0.f}, {149.f, 0.f, 0.f}}, 149.f},
      {{{20.f, 0.f, 0.f}}, 0.f},
  };
  for (const Case& c : cases) {
    Town town(c.targets);
    const glm::vec3* ring = town.ai->GetClosestAiPointTarget();
    // A null pointer means no target lies in the ring. It is compared as 0, so a case must not use
    // a target at x 0 as its answer.
    EXPECT_EQ(ring ? ring->x : 0.f, c.expectedX) << c.targets.front().x;
  }
}

TEST(Population, NearSpawnRecyclesAnOffPersonOfThePoolTailIntoTheRing) {
  Town town({{120.f, 0.f, 0.f}, {5.f, 0.f, 0.f}});
  town.seconds(0.6f);  // the counter is cleared at 0.5 s
  gx::Object& early = *town.ai->alivePeople.front();
  gx::Object& last = *town.ai->alivePeople.back();
  early.setActive(false);
  last.setActive(false);
  // Moved well away first, so finding it at 120 proves that it was repositioned and not just
  // switched on again.
  last.transform().setPosition({500.f, 0.f, 0.f});
  // With 150 the ring runs from 112.5 to 150, which leaves 120 as the only target that fits; 5 is
  // too near.
  town.ai->aiPeopleDist = 150;
  town.ai->SpawnAIManClosestPos();
  EXPECT_TRUE(last.activeSelf());
  EXPECT_EQ(last.transform().position().x, 120.f);
  EXPECT_FALSE(early.activeSelf()) << "only the tail of the pool is recycled";
  EXPECT_EQ(town.ai->alivePeople.size(), 15u);
}

TEST(Population, ResizingTheCrowdSetsTheirVoicesAndNewcomersMatchIt) {
  Town town({{5.f, 0.f, 0.f}});
  for (auto& p : town.ai->alivePeople) p->add<gx::AudioSource>();
  // Each scale is absolute. If it multiplied the one before, 0.5 followed by 2 would give 1 where
  // 2 is expected.
  for (const auto& [scale, pitch] : {std::pair{0.5f, 1.5f}, {2.f, 0.7f}, {1.f, 1.f}}) {
    town.ai->ScalePeople(scale);
    for (auto& p : town.ai->alivePeople) {
      EXPECT_EQ(p->transform().localScale(), glm::vec3(scale));
      EXPECT_EQ(p->get<gx::AudioSource>()->pitch, pitch) << scale;
    }
  }
  town.ai->ScalePeople(0.5f);
  EXPECT_EQ(town.ai->SpawnAIManRandomPos()->transform().localScale(), glm::vec3(0.5f));
}

TEST(Population, IdlePeopleAndShopkeepersStandAtTheirMarkersAndOnlyIdleOnesPose) {
  constexpr uint32_t kPavements = gx::navAreaBit(gx::NavArea::Pavement) | gx::navAreaBit(gx::NavArea::Crossing);
  Town town({{5.f, 0.f, 0.f}}, [](gx::World& world) {
    // This scene callback runs before the managers are switched on, so the markers exist by the
    // time the population starts. The second callback dresses the template, and its copies take
    // their area mask from there.
    world.runtime().addSystem<gx::NavSystem>(world.runtime());
    gx::Object& markers = world.create("Markers");
    world.create("IdlePerson_0", &world.create("IdlePeople", &markers)).transform().setPosition({1.f, 0.f, 2.f});
    world.create("Shopkeeper_0", &world.create("Shopkeepers", &markers)).transform().setPosition({3.f, 0.f, 4.f});
  }, [](gx::Object& man) { man.add<gx::NavAgent>().setAreaMask(kPavements); });
  ASSERT_EQ(town.ai->idlePeople.size(), 1u);
  ASSERT_EQ(town.ai->shopPeople.size(), 1u);
  const ManAI& idle = *town.ai->idlePeople.front()->get<ManAI>();
  const ManAI& shop = *town.ai->shopPeople.front()->get<ManAI>();
  EXPECT_EQ(town.ai->idlePeople.front()->transform().position(), glm::vec3(1.f, 0.f, 2.f));
  EXPECT_TRUE(idle.IsIdle);
  EXPECT_EQ(idle.walkSpeed, 0.f) << "an idle person poses";
  EXPECT_FALSE(idle.CanGreet);
  EXPECT_TRUE(shop.IsShopkeeper);
  EXPECT_FALSE(shop.IsIdle);
  const ManAI& walker = *town.ai->alivePeople.front()->get<ManAI>();
  EXPECT_FALSE(walker.IsIdle || walker.IsShopkeeper || walker.UseMobile || walker.Angry || walker.danceId);

  // Those standing in the park or a shop can run off across the grass or the shop floor;
  // walkers keep to the pavements.
  const uint32_t offPavement = gx::navAreaBit(gx::NavArea::Grass) | gx::navAreaBit(gx::NavArea::Interior);
  EXPECT_EQ(town.ai->idlePeople.front()->get<gx::NavAgent>()->areaMask(), kPavements | offPavement);
  EXPECT_EQ(town.ai->shopPeople.front()->get<gx::NavAgent>()->areaMask(), kPavements | offPavement);
  EXPECT_EQ(town.ai->alivePeople.front()->get<gx::NavAgent>()->areaMask(), kPavements);
  // The wider mask belongs to the standing copies alone. Set on the template, it would pass to
  // walkers made later.
  EXPECT_EQ(town.ai->man->get<gx::NavAgent>()->areaMask(), kPavements);
}

TEST(Traffic, CarsAreSwitchedByDistanceFromTheFirstSecondOnAndTheRouteWrapsBothWays) {
  Town town({{5.f, 0.f, 0.f}});
  gx::World& world = town.rt->world();
  gx::Object& near = world.create("near car");
  gx::Object& far = world.create("far car");
  near.transform().setPosition({0.f, 0.f, 90.f});
  far.transform().setPosition({0.f, 0.f, 110.f});
  town.ai->aiCars = {near, far};
  town.seconds(0.9f);
  EXPECT_TRUE(far.activeSelf()) << "the first sweep comes after a second";
  town.seconds(0.2f);
  EXPECT_TRUE(near.activeSelf());
  EXPECT_FALSE(far.activeSelf());
  // From z 20 the far car is 90 m away instead of 110, back within range. The quarter second that
  // follows is enough, so later sweeps come sooner than the first.
  town.player().transform().setPosition({0.f, 0.f, 20.f});
  town.seconds(0.25f);
  EXPECT_TRUE(far.activeSelf());

  town.ai->carTargets = {{1.f, 0.f, 0.f}, {2.f, 0.f, 0.f}, {3.f, 0.f, 0.f}};
  // With three points, index 3 wraps to the first, 7 to the second (7 - 6 = 1) and -1 to the last.
  // A plain C++ remainder would leave -1 negative and index before the start.
  for (const auto& [index, x] : {std::pair{0, 1.f}, {2, 3.f}, {3, 1.f}, {-1, 3.f}, {7, 2.f}})
    EXPECT_EQ(town.ai->GetNextCarTarget(index).x, x) << index;
  town.ai->carTargets.clear();
  EXPECT_EQ(town.ai->GetNextCarTarget(0), town.ai->transform().position()) << "no route: nowhere to go";
}

}  // namespace
