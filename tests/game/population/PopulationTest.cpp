#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavArea.h"
#include "engine/nav/NavSystem.h"
#include "game/director/GameManager.h"
#include "game/population/AIManager.h"
#include "game/population/Culler.h"
#include "game/population/ManAI.h"
#include "tests/engine/core/TempFolder.h"

namespace {

// A runtime with a player at the origin, a pedestrian and an officer template, and a
// manager over the given targets, started by one frame.
struct Town {
  explicit Town(std::vector<glm::vec3> targets, const std::function<void(gx::World&)>& scene = {},
                const std::function<void(gx::Object&)>& dressMan = {}) {
    gx::RuntimeConfig cfg;
    cfg.dataDir = folder.path();
    cfg.seed = 1;
    cfg.logToFile = false;
    rt = std::make_unique<gx::Runtime>(cfg);
    gx::World& world = rt->world();
    world.create("Player").setTag("Player");
    if (scene) scene(world);
    gx::Object& man = world.createTemplate("man");
    man.add<ManAI>();
    if (dressMan) dressMan(man);
    gx::Object& popo = world.createTemplate("popo");
    popo.add<ManAI>().IsPolice = true;
    gx::Object& managers = world.create("GameManager");
    managers.setActive(false);
    ai = &managers.add<AIManager>();
    ai->man = man;
    ai->popo = popo;
    ai->manTargets = std::move(targets);
    gm = &managers.add<GameManager>();
    managers.setActive(true);
    rt->frame(1.f / 60.f);
  }
  void seconds(float s) {
    for (float t = 0.f; t < s; t += 1.f / 60.f) rt->frame(1.f / 60.f);
  }
  gx::Object& player() { return *rt->world().findWithTag("Player"); }

  gx::test::TempFolder folder;
  std::unique_ptr<gx::Runtime> rt;
  AIManager* ai = nullptr;
  GameManager* gm = nullptr;
};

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
  EXPECT_GT(on, 0);
  EXPECT_LT(on, 15) << "with seed 1 both targets are drawn";
}

TEST(Population, InteriorShrinksThePeopleDistanceAndLeavingRestoresIt) {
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
  const Case cases[] = {
      {{{112.5f, 0.f, 0.f}, {120.f, 0.f, 0.f}}, 120.f},
      {{{112.5f, 0.f, 0.f}}, 0.f},
      {{{150.f, 0.f, 0.f}, {149.f, 0.f, 0.f}}, 149.f},
      {{{20.f, 0.f, 0.f}}, 0.f},
  };
  for (const Case& c : cases) {
    Town town(c.targets);
    const glm::vec3* ring = town.ai->GetClosestAiPointTarget();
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
  last.transform().setPosition({500.f, 0.f, 0.f});
  town.ai->aiPeopleDist = 150;
  town.ai->SpawnAIManClosestPos();
  EXPECT_TRUE(last.activeSelf());
  EXPECT_EQ(last.transform().position().x, 120.f);
  EXPECT_FALSE(early.activeSelf()) << "only the tail of the pool is recycled";
  EXPECT_EQ(town.ai->alivePeople.size(), 15u);
}

TEST(Police, TwoPerStepShootersFromLevelThreeAndEachPairKilledTakesAStepBack) {
  Town town({{5.f, 0.f, 0.f}});
  for (int level = 1; level <= 5; ++level) town.gm->WantedLevelUp();
  town.gm->WantedLevelUp();
  EXPECT_EQ(town.gm->wantedLevel, 5);
  EXPECT_EQ(town.ai->AlivePolice, 10);
  int shooters = 0, officers = 0;
  for (const auto& root : town.rt->world().roots()) {
    if (ManAI* m = root->get<ManAI>(); m && m->IsPolice) {
      ++officers;
      shooters += m->IsShooter;
    }
  }
  EXPECT_EQ(officers, 10);
  EXPECT_EQ(shooters, 6) << "levels 3, 4 and 5";

  town.ai->SubtractPolice();
  EXPECT_EQ(town.gm->wantedLevel, 5) << "the first of a pair changes nothing";
  town.ai->SubtractPolice();
  EXPECT_EQ(town.gm->wantedLevel, 4);
  town.gm->wantedLevel = 0;  // as the video clears it with officers alive
  town.ai->SubtractPolice();
  town.ai->SubtractPolice();
  EXPECT_EQ(town.gm->wantedLevel, 0);
}

// A pedestrian template with two hats and a beard under its head; counts what each pooled
// copy shows.
struct Worn {
  int hats = 0, beards = 0, people = 0;
  bool templateBare = true, bothHatsSeen = false;
};
Worn dressedCrowd(bool randomise) {
  Town town({{5.f, 0.f, 0.f}}, {}, [randomise](gx::Object& man) {
    ManAI& m = *man.get<ManAI>();
    m.Randomise = randomise;
    gx::World& w = man.world();
    gx::Object& head = w.create("Head", &man);
    for (const char* name : {"Hat", "Cap"}) {
      gx::Object& o = w.create(name, &head);
      o.setActive(false);
      m.Headwear.emplace_back(o);
    }
    gx::Object& beard = w.create("Beard", &head);
    beard.setActive(false);
    m.Beards.emplace_back(beard);
  });
  Worn worn;
  bool hat = false, cap = false;
  for (const auto& ref : town.ai->alivePeople) {
    gx::Object& head = *ref->findChild("Head");
    const bool h = head.findChild("Hat")->activeSelf(), c = head.findChild("Cap")->activeSelf();
    worn.hats += h + c;
    hat |= h;
    cap |= c;
    worn.beards += head.findChild("Beard")->activeSelf();
    ++worn.people;
  }
  worn.bothHatsSeen = hat && cap;
  for (const auto& entry : town.ai->man->get<ManAI>()->Headwear) worn.templateBare &= !entry->activeSelf();
  return worn;
}

TEST(Person, EachCopyWearsOneOfEachGroupOnItsOwnHeadOnlyWhenRandomised) {
  const Worn dressed = dressedCrowd(true);
  ASSERT_GT(dressed.people, 2);
  EXPECT_EQ(dressed.hats, dressed.people) << "exactly one of the two hats each";
  EXPECT_EQ(dressed.beards, dressed.people);
  EXPECT_TRUE(dressed.bothHatsSeen) << "chosen per person, not once for all";
  EXPECT_TRUE(dressed.templateBare) << "copies dress their own accessories";
  const Worn plain = dressedCrowd(false);
  EXPECT_EQ(plain.hats + plain.beards, 0);
}

TEST(Person, PosturesAndWalkStyles) {
  Town town({{5.f, 0.f, 0.f}});
  gx::World& world = town.rt->world();
  gx::Object& dancer = world.create("dancer");
  dancer.setActive(false);
  dancer.add<ManAI>().danceId = 7;
  dancer.setActive(true);
  town.seconds(0.1f);
  EXPECT_EQ(dancer.get<ManAI>()->walkSpeed, 0.f) << "a dancer never walks";

  gx::Object& walker = world.create("walker");
  ManAI& w = walker.add<ManAI>();
  town.seconds(0.1f);
  EXPECT_EQ(w.walkSpeed, 2.f);
  EXPECT_FALSE(w.GetScared());
  EXPECT_TRUE(w.GetScared()) << "already running";
  // Switched off and on, the person walks again and a new fright is news.
  walker.setActive(false);
  walker.setActive(true);
  EXPECT_FALSE(w.GetScared()) << "back at walking pace";
  w.health = 90;
  w.isRunning = false;
  EXPECT_FALSE(w.GetScared()) << "a hurt person is past fright";
  EXPECT_FALSE(w.isRunning);
}

}  // namespace

namespace {

int wantedAfterKilling(bool police, bool chasing) {
  Town town({{5.f, 0.f, 0.f}});
  gx::Object& victim = town.rt->world().create("victim");
  ManAI& m = victim.add<ManAI>();
  m.IsPolice = police;
  m.IsChasingPlayer = chasing;
  if (police) town.ai->AlivePolice = 1;
  town.seconds(0.1f);
  m.Die({}, true, false);
  m.Die({}, true, false);
  return town.gm->wantedLevel;
}

TEST(Death, OnlyAnInnocentRaisesTheWantedLevel) {
  EXPECT_EQ(wantedAfterKilling(false, false), 1);
  EXPECT_EQ(wantedAfterKilling(false, true), 0) << "one that attacked the player";
  EXPECT_EQ(wantedAfterKilling(true, true), 0) << "an officer";
}

TEST(Death, AnInnocentKilledOutrightAlwaysRaisesTheWantedLevel) {
  Town town({{5.f, 0.f, 0.f}});
  // Forty victims: with a reaction drawn first, four in ten would die as fighters.
  for (int k = 0; k < 40; ++k) {
    ManAI& m = town.rt->world().create("victim").add<ManAI>();
    town.gm->wantedLevel = 0;
    m.TakeDamage(100, {}, false);
    EXPECT_FALSE(m.IsAlive);
    EXPECT_FALSE(m.IsChasingPlayer);
    EXPECT_EQ(town.gm->wantedLevel, 1) << k;
  }
}

TEST(Death, TheFirstHitChoosesAReactionAndLaterHitsChooseNothingNew) {
  Town town({{5.f, 0.f, 0.f}});
  int ducking = 0, fleeing = 0, hunting = 0;
  for (int k = 0; k < 200; ++k) {
    gx::Object& o = town.rt->world().create("hurt");
    ManAI& m = o.add<ManAI>();
    m.TakeDamage(20, {}, false);
    EXPECT_EQ(m.health, 80);
    const std::string first = m.mode();
    m.TakeDamage(20, {}, false);
    EXPECT_EQ(m.mode(), first);
    ducking += first == "ducking";
    fleeing += first == "fleeing";
    hunting += first == "hunting";
  }
  EXPECT_EQ(ducking + fleeing + hunting, 200);
  EXPECT_NEAR(ducking, 30, 15);
  EXPECT_NEAR(fleeing, 90, 22);
  EXPECT_NEAR(hunting, 80, 22);
}

TEST(Death, CashAboveTheBodyWhichGoesOnlyOnceThePlayerIsFarAndIsReplaced) {
  Town town({{5.f, 0.f, 0.f}});
  gx::World& world = town.rt->world();
  gx::Object& cash = world.createTemplate("cash");
  cash.setTag("Money");
  town.gm->cash = cash;
  gx::Object& body = *town.ai->alivePeople.front();
  const glm::vec3 at = body.transform().position();
  body.get<ManAI>()->TakeDamage(100, {}, true);
  EXPECT_EQ(town.ai->alivePeople.size(), 14u);
  gx::Object* dropped = world.findWithTag("Money");
  ASSERT_NE(dropped, nullptr);
  EXPECT_EQ(dropped->transform().position(), at + glm::vec3(0.f, 1.f, 0.f));

  gx::Ref<gx::Object> watch = body;
  town.seconds(20.f);
  EXPECT_TRUE(watch) << "the player is near";
  town.player().transform().setPosition(at + glm::vec3(41.f, 0.f, 0.f));
  town.seconds(3.2f);
  EXPECT_FALSE(watch);
  EXPECT_EQ(town.ai->alivePeople.size(), 15u);
}

TEST(Death, EveryRemovedBodyButAnOfficersBringsANewWalker) {
  struct Case {
    const char* who;
    int newWalkers;
  };
  for (const Case c : {Case{"officer", 0}, Case{"idle", 1}, Case{"shopkeeper", 1}}) {
    SCOPED_TRACE(c.who);
    Town town({{5.f, 0.f, 0.f}}, [](gx::World& world) {
      gx::Object& markers = world.create("Markers");
      world.create("IdlePerson_0", &world.create("IdlePeople", &markers)).transform().setPosition({1.f, 0.f, 2.f});
      world.create("Shopkeeper_0", &world.create("Shopkeepers", &markers)).transform().setPosition({3.f, 0.f, 4.f});
    });
    if (std::string(c.who) == "officer") town.ai->SpawnPoPos(1);
    town.seconds(0.1f);
    gx::Object* person = std::string(c.who) == "idle"         ? town.ai->idlePeople.front().get()
                         : std::string(c.who) == "shopkeeper" ? town.ai->shopPeople.front().get()
                                                              : nullptr;
    if (!person)
      for (const auto& root : town.rt->world().roots())
        if (ManAI* m = root->get<ManAI>(); m && m->IsPolice && root->activeSelf()) person = root.get();
    ASSERT_NE(person, nullptr);
    auto& culler = town.rt->world().create("Body", person).add<Culler>();
    const size_t walkers = town.ai->alivePeople.size();
    person->get<ManAI>()->TakeDamage(100, {}, false);
    culler.DestroyMe();
    town.seconds(0.1f);
    EXPECT_EQ(town.ai->alivePeople.size(), walkers + static_cast<size_t>(c.newWalkers));
  }
}

}  // namespace

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "game/population/PoliceTrigger.h"
#include "tests/support/SceneTestContext.h"

namespace {

TEST(Death, AnOfficerStandsACarUnderTwoMetresASecondAndTrafficTakesNoBlame) {
  Town town({{5.f, 0.f, 0.f}});
  gx::World& world = town.rt->world();
  gx::Object& car = world.create("car");
  auto& body = car.add<gx::RigidBody>();
  gx::Object& shell = world.create("Body", &car);
  shell.setTag("Car");
  auto& collider = shell.add<gx::BoxCollider>();
  struct Case {
    float speed;
    bool alive;
  };
  for (const Case c : {Case{1.5f, true}, Case{2.f, false}}) {
    gx::Object& o = world.create("officer");
    ManAI& m = o.add<ManAI>();
    m.IsPolice = true;
    town.ai->AlivePolice = 2;
    body.setVelocity({c.speed, 0.f, 0.f});
    m.HitByCar(collider);
    EXPECT_EQ(m.IsAlive, c.alive) << c.speed;
    EXPECT_EQ(m.health, 100);
  }
  gx::Object& o = world.create("walker");
  ManAI& m = o.add<ManAI>();
  body.setVelocity({0.5f, 0.f, 0.f});
  m.HitByCar(collider);
  EXPECT_FALSE(m.IsAlive) << "anyone but an officer falls to any car";
  EXPECT_EQ(town.gm->wantedLevel, 0) << "not the player's car";
}

// The gear hangs deep in the hand, as the cast builds it; each copy handles its own.
TEST(Police, AnOfficerStandingToShootHoldsThePistolAndFlashesItsMuzzleAtEachShot) {
  Town town({{5.f, 0.f, 0.f}});
  gx::World& world = town.rt->world();
  gx::Object& tmpl = world.createTemplate("cop");
  tmpl.add<gx::NavAgent>();
  ManAI& gear = tmpl.add<ManAI>();
  gear.IsPolice = true;
  gear.IsShooter = true;
  gx::Object& hand = world.create("LowerArm.R", &world.create("UpperArm.R", &world.create("Hips", &tmpl)));
  gear.bat = world.create("Bat", &hand);
  gear.pistol = world.create("Pistol", &hand);
  gear.muzzle = world.create("Muzzle", gear.pistol.get());
  gear.pistol->setActive(false);
  gear.muzzle->setActive(false);
  gx::Object& copy = world.instantiate(tmpl, {10.f, 0.f, 0.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
  ManAI& m = *copy.get<ManAI>();
  ASSERT_NE(m.pistol.get(), gear.pistol.get());
  town.seconds(1.1f);
  ASSERT_TRUE(copy.get<gx::NavAgent>()->isStopped()) << "a shooter 10 m off stands";
  EXPECT_TRUE(m.pistol->activeSelf());
  EXPECT_FALSE(m.bat->activeSelf());
  m.Shoot();
  EXPECT_TRUE(m.muzzle->activeInHierarchy());
  town.seconds(0.15f);
  EXPECT_FALSE(m.muzzle->activeSelf());
  EXPECT_FALSE(gear.pistol->activeSelf()) << "the template's own gear is left alone";
  // Killed within the flash of a shot, the body does not keep it lit.
  m.Shoot();
  m.Die({}, true, false);
  town.seconds(0.2f);
  EXPECT_FALSE(m.muzzle->activeSelf());
}

// The look starts at 1.5 m, inside the person's own capsule.
TEST(Person, GreetsOnlyAPlayerStraightAheadWithinFifteenMetres) {
  struct Case {
    glm::vec3 player;
    bool greets;
  };
  for (const Case c : {Case{{0.f, 0.f, 5.f}, true}, Case{{0.f, 0.f, 14.f}, true}, Case{{0.f, 0.f, 16.f}, false},
                       Case{{0.f, 0.f, -5.f}, false}, Case{{5.f, 0.f, 0.f}, false}}) {
    SCOPED_TRACE(c.player.z + c.player.x);
    gx::test::SceneTestContext ctx;
    ctx.rt().addSystem<gx::PhysicsWorld>(ctx.rt());
    gx::Object& player = ctx.world().create("Player");
    player.setTag("Player");
    player.transform().setPosition(c.player);
    auto& body = player.add<gx::CapsuleCollider>();
    body.setHeight(1.8f);
    body.setCenter({0.f, 0.9f, 0.f});
    gx::Object& person = ctx.world().create("man");
    person.setTag("PPL");
    auto& capsule = person.add<gx::CapsuleCollider>();
    capsule.setRadius(0.3f);
    capsule.setHeight(1.8f);
    capsule.setCenter({0.f, 0.9f, 0.f});
    gx::AnimatorControllerData controller{.name = "person", .parameters = {{"Hi", gx::ParameterType::Trigger}}};
    auto& anim = person.add<gx::Animator>(gx::AnimatorController::parametersOnly(controller));
    ManAI& m = person.add<ManAI>();
    ctx.frames(1);
    m.GetObjectInView();
    EXPECT_EQ(anim.getBool("Hi"), c.greets);
  }
}

TEST(Person, ACopysReachBeatsThePlayerOnlyWhileHunting) {
  Town town({{5.f, 0.f, 0.f}});
  gx::World& world = town.rt->world();
  gx::Object& tmpl = world.createTemplate("fighter");
  tmpl.add<ManAI>();
  world.create("HitTrigger", &tmpl).add<PoliceTrigger>();
  gx::Object& copy = world.instantiate(tmpl);
  ManAI& m = *copy.get<ManAI>();
  PoliceTrigger& reach = *copy.findChild("HitTrigger")->get<PoliceTrigger>();
  ASSERT_EQ(reach.man.get(), &m);
  gx::Object& player = town.player();
  auto& capsule = player.add<gx::BoxCollider>();
  reach.onTriggerEnter(capsule);
  EXPECT_FALSE(m.CanHit) << "a walker is only bumped";
  m.GoAfterPlayer();
  reach.onTriggerEnter(capsule);
  EXPECT_TRUE(m.CanHit);
  reach.onTriggerExit(capsule);
  EXPECT_FALSE(m.CanHit);
}

}  // namespace

#include "engine/audio/AudioSource.h"

namespace {

TEST(Population, ResizingTheCrowdSetsTheirVoicesAndNewcomersMatchIt) {
  Town town({{5.f, 0.f, 0.f}});
  for (auto& p : town.ai->alivePeople) p->add<gx::AudioSource>();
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

}  // namespace

namespace {

TEST(Population, IdlePeopleAndShopkeepersStandAtTheirMarkersAndOnlyIdleOnesPose) {
  constexpr uint32_t kPavements = gx::navAreaBit(gx::NavArea::Pavement) | gx::navAreaBit(gx::NavArea::Crossing);
  Town town({{5.f, 0.f, 0.f}}, [](gx::World& world) {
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
  EXPECT_EQ(town.ai->man->get<gx::NavAgent>()->areaMask(), kPavements);
}

}  // namespace

namespace {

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
  town.player().transform().setPosition({0.f, 0.f, 20.f});
  town.seconds(0.25f);
  EXPECT_TRUE(far.activeSelf());

  town.ai->carTargets = {{1.f, 0.f, 0.f}, {2.f, 0.f, 0.f}, {3.f, 0.f, 0.f}};
  for (const auto& [index, x] : {std::pair{0, 1.f}, {2, 3.f}, {3, 1.f}, {-1, 3.f}, {7, 2.f}})
    EXPECT_EQ(town.ai->GetNextCarTarget(index).x, x) << index;
  town.ai->carTargets.clear();
  EXPECT_EQ(town.ai->GetNextCarTarget(0), town.ai->transform().position()) << "no route: nowhere to go";
}

}  // namespace
