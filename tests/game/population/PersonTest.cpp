/*
 * Checks a single person's behaviour: random accessories, dancing and walking, fright, greeting,
 * and the reach with which a fighter hits. Some tests use a Town with its pool of copies; the
 * greeting test builds a bare scene for each case so that nothing carries over. Methods such as
 * GetScared, GetObjectInView and onTriggerEnter are called by hand, and the result is read from
 * the ManAI or its Animator. Several checks also make sure that a copy works on its own children
 * and not on the template's.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/population/ManAI.h"
#include "game/population/PoliceTrigger.h"
#include "tests/support/SceneTestContext.h"
#include "tests/game/population/Town.h"

namespace {

// A pedestrian template with two hats and a beard under its head; counts what each pooled
// copy shows.
struct Worn {
  int hats = 0, beards = 0, people = 0;
  bool templateBare = true, bothHatsSeen = false;
};
Worn dressedCrowd(bool randomise) {
  // This callback gets the pedestrian template to dress, and the copies counted below must come
  // out carrying what it adds.
  Town town({{5.f, 0.f, 0.f}}, {}, [randomise](gx::Object& man) {
    ManAI& m = *man.get<ManAI>();
    m.Randomise = randomise;
    gx::World& w = man.world();
    gx::Object& head = w.create("Head", &man);
    for (const char* name : {"Hat", "Cap"}) {
      gx::Object& o = w.create(name, &head);
      // Hidden to begin with, so any accessory found active later was switched on by the copy that
      // wears it.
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
    // Adds 2 for a person wearing both hats and 0 for a bare head, so either one shifts the total
    // away from one each.
    worn.hats += h + c;
    hat |= h;
    cap |= c;
    worn.beards += head.findChild("Beard")->activeSelf();
    ++worn.people;
  }
  worn.bothHatsSeen = hat && cap;
  // Looks at the template's own hats. Had the copies kept references to these, they would have
  // been switched on here.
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
  // Switched off while danceId is set, so that the person first becomes active already knowing it
  // is a dancer.
  dancer.setActive(false);
  dancer.add<ManAI>().danceId = 7;
  dancer.setActive(true);
  town.seconds(0.1f);
  EXPECT_EQ(dancer.get<ManAI>()->walkSpeed, 0.f) << "a dancer never walks";

  gx::Object& walker = world.create("walker");
  ManAI& w = walker.add<ManAI>();
  town.seconds(0.1f);
  EXPECT_EQ(w.walkSpeed, 2.f);
  // The result says whether the person was running before the call, not whether the fright worked.
  // The first call therefore gives false and the second true.
  EXPECT_FALSE(w.GetScared());
  EXPECT_TRUE(w.GetScared()) << "already running";
  // Switched off and on, the person walks again and a new fright is news.
  walker.setActive(false);
  walker.setActive(true);
  EXPECT_FALSE(w.GetScared()) << "back at walking pace";
  w.health = 90;
  // Cleared by hand, so the last check can tell that this fright, unlike the first, did not start
  // a run.
  w.isRunning = false;
  EXPECT_FALSE(w.GetScared()) << "a hurt person is past fright";
  EXPECT_FALSE(w.isRunning);
}

// The look starts at 1.5 m, inside the person's own capsule.
TEST(Person, GreetsOnlyAPlayerStraightAheadWithinFifteenMetres) {
  struct Case {
    glm::vec3 player;
    bool greets;
  };
  // The distances 14 and 16 lie either side of the 15 m limit. The last two players are only 5 m
  // away, so direction alone rules them out.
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
    // The greeting sets the Hi trigger, which can be read back here without any clip being played.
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
  // The test never sets man, so the link must be in place on the copy and lead to the copy's own
  // ManAI.
  ASSERT_EQ(reach.man.get(), &m);
  gx::Object& player = town.player();
  auto& capsule = player.add<gx::BoxCollider>();
  reach.onTriggerEnter(capsule);
  EXPECT_FALSE(m.CanHit) << "a walker is only bumped";
  m.GoAfterPlayer();
  // The player has to enter again, as the first entry was refused while the person was still a
  // walker.
  reach.onTriggerEnter(capsule);
  EXPECT_TRUE(m.CanHit);
  reach.onTriggerExit(capsule);
  EXPECT_FALSE(m.CanHit);
}

}  // namespace
