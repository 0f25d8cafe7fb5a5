/*
 * Runs small scenes through creation, activation, copying, scene changes and shutdown, and checks
 * which hooks fire and when. Recorder components write "name:hook" lines into a journal owned by
 * the test, which is cleared between phases so that each check sees one phase. Hooks for creating
 * and enabling run inside the call that causes them, while starts and removals wait for a frame,
 * so the tests step the context before looking at those. The transform tests at the end of the
 * middle part need no frames: they read world values straight after a change.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/CloneMap.h"
#include "tests/engine/core/Recorder.h"
#include "tests/support/SceneTestContext.h"

using ::testing::ElementsAre;
using gx::test::Recorder;

namespace {

// Keeps the journal lines that end in the suffix, in their order. Passing the colon as well, as in
// ":create", ties the match to the hook and not to the tail of a name.
std::vector<std::string> only(const std::vector<std::string>& journal, const std::string& suffix) {
  std::vector<std::string> out;
  for (const auto& j : journal) {
    if (j.ends_with(suffix)) out.push_back(j);
  }
  return out;
}

// Remembers another component; a copy must point at the copy of it when both are copied.
class Buddy : public gx::Component {
 public:
  Recorder* partner = nullptr;
  gx::Object* target = nullptr;
  // The map gives the copy for something inside the copied tree and hands back the same pointer
  // for something outside it. Without this step a copy would go on pointing into the template.
  void onCloned(const gx::CloneMap& map) override {
    partner = map.map(partner);
    target = map.map(target);
  }
};

// Checks in its start that every other object of its scene was already created.
class StartChecker : public gx::Component {
 public:
  // Must be set before the first frame that starts this component, because onStart reads through
  // it.
  std::vector<std::string>* journal = nullptr;
  // Stays at -1 until onStart has run, so a start that never came cannot be mistaken for a count
  // of zero.
  int createdBeforeMyStart = -1;
  void onStart() override {
    createdBeforeMyStart = static_cast<int>(only(*journal, ":create").size());
  }
};

}  // namespace

TEST(ObjectLifecycle, HooksOfAnAddedComponentThenItsFirstFrame) {
  gx::test::SceneTestContext ctx;
  std::vector<std::string> j;
  gx::Object& o = ctx.world().create("a");
  o.add<Recorder>(&j, "a");
  EXPECT_THAT(j, ElementsAre("a:create", "a:enable"));
  ctx.frames(1);
  // A first 1/60 s frame holds no whole 0.02 s physics step.
  EXPECT_THAT(j, ElementsAre("a:create", "a:enable", "a:start", "a:frame", "a:after"));
  j.clear();
  // Sleeping for a frame gives no frame or after lines, and waking gives only an enable: create
  // and start are not repeated.
  o.setActive(false);
  ctx.frames(1);
  o.setActive(true);
  EXPECT_THAT(j, ElementsAre("a:disable", "a:enable"));
  j.clear();
  ctx.world().destroy(o);
  EXPECT_TRUE(j.empty()) << "removal waits for the end of the frame";
  ctx.frames(1);
  // The object may still take part in its last frame, so only the final line is checked, and then
  // that it was disabled exactly once on the way out.
  EXPECT_EQ(j.back(), "a:destroy");
  EXPECT_EQ(only(j, ":disable").size(), 1u);
}

TEST(ObjectLifecycle, InactiveObjectsAreCreatedOnFirstActivationAndNeverStartedBefore) {
  gx::test::SceneTestContext ctx;
  std::vector<std::string> j;
  gx::Object& parent = ctx.world().create("parent");
  // The parent is switched off before the child exists, so the child is asleep from the beginning
  // even though it was never switched off itself.
  parent.setActive(false);
  gx::Object& child = ctx.world().create("child", &parent);
  child.add<Recorder>(&j, "c");
  // These three frames add up to 0.05 s, which is two physics steps and 0.01 s left over. The next
  // frame brings that to about 0.027 s, which explains the single "c:step" expected after waking.
  ctx.frames(3);
  EXPECT_TRUE(j.empty());
  parent.setActive(true);
  ctx.frames(1);
  EXPECT_THAT(j, ElementsAre("c:create", "c:enable", "c:start", "c:step", "c:frame", "c:after"));
  j.clear();
  // A removed object that was never woken gets no destroy hook.
  gx::Object& sleeper = ctx.world().create("sleeper");
  sleeper.setActive(false);
  sleeper.add<Recorder>(&j, "s");
  ctx.world().destroy(sleeper);
  ctx.frames(1);
  EXPECT_TRUE(only(j, "s:destroy").empty());
}

TEST(ObjectLifecycle, EveryObjectOfABuiltSceneIsCreatedBeforeAnyStart) {
  gx::test::SceneTestContext ctx;
  std::vector<std::string> j;
  // Filled in by the build step, which captures it and the journal by reference, so both have to
  // outlive the load.
  StartChecker* checker = nullptr;
  ctx.rt().scenes().define(5, "fixture", [&](gx::SceneBuild& b) {
    b.step([&](gx::World& w) {
      checker = &w.create("first").add<StartChecker>();
      checker->journal = &j;
      w.create("second").add<Recorder>(&j, "second");
    });
    b.step([&](gx::World& w) { w.create("third").add<Recorder>(&j, "third"); });
  });
  ctx.rt().scenes().loadInBackground(5);
  ctx.frames(1);
  EXPECT_TRUE(j.empty()) << "a scene being built runs no hooks";
  // These frames let the build finish and the new scene take its first frame, in which the checker
  // starts.
  ctx.frames(2);
  ASSERT_NE(checker, nullptr);
  // The two are "second" and "third"; the checker writes no create line of its own. It comes first
  // in the scene, so starting objects as they were built would have given a smaller number.
  EXPECT_EQ(checker->createdBeforeMyStart, 2);
}

TEST(ObjectLifecycle, TemplateCopiesAreWholeTreesWithReferencesRemapped) {
  gx::test::SceneTestContext ctx;
  std::vector<std::string> j;
  gx::Object& tmpl = ctx.world().createTemplate("Grenade");
  tmpl.setTag("Nade");
  // A child created under a template belongs to the template, so its Recorder stays silent too.
  gx::Object& pin = ctx.world().create("Pin", &tmpl);
  pin.transform().setLocalPosition({0.f, 0.1f, 0.f});
  Recorder& rec = pin.add<Recorder>(&j, "pin");
  gx::Object& outside = ctx.world().create("outside");
  Buddy& buddy = tmpl.add<Buddy>();
  buddy.partner = &rec;
  // One reference points into the tree and one out of it, to cover both answers of the map.
  buddy.target = &outside;
  ctx.frames(2);
  EXPECT_TRUE(j.empty()) << "templates are not in the running scene";
  EXPECT_EQ(ctx.world().findWithTag("Nade"), nullptr);

  // The copy wakes within this call, so its hooks are in the journal without a frame. Only the pin
  // carries a Recorder, hence one create and one enable.
  gx::Object& copy = ctx.world().instantiate(tmpl, glm::vec3(5.f, 0.f, 0.f), glm::quat(1.f, 0.f, 0.f, 0.f));
  EXPECT_THAT(j, ElementsAre("pin:create", "pin:enable"));
  ASSERT_EQ(copy.childCount(), 1u);
  gx::Object* copiedPin = copy.child(0);
  EXPECT_EQ(copiedPin->name(), "Pin");
  // The copied root sits at (5, 0, 0) and the pin keeps its local (0, 0.1, 0), which puts it at
  // (5, 0.1, 0).
  EXPECT_NEAR(copiedPin->transform().position().x, 5.f, 1e-5f);
  EXPECT_NEAR(copiedPin->transform().position().y, 0.1f, 1e-5f);
  auto* copiedBuddy = copy.get<Buddy>();
  ASSERT_NE(copiedBuddy, nullptr);
  EXPECT_EQ(copiedBuddy->partner, copiedPin->get<Recorder>());
  EXPECT_EQ(copiedBuddy->target, &outside) << "references outside the copied tree stay as they were";
  // The copy carries the tag of its template, but only the copy can be found by it.
  EXPECT_EQ(ctx.world().findWithTag("Nade"), &copy);
}

TEST(ObjectLifecycle, DelayedRemovalRunsOnGameTimeAndRefsNullAfterwards) {
  gx::test::SceneTestContext ctx;
  gx::Object& o = ctx.world().create("cash");
  gx::Ref<gx::Object> ref(o);
  ctx.world().destroy(o, 1.f);
  ctx.rt().time().setTimeScale(0.f);
  // That is two seconds of real time, twice the delay, yet no game time passes.
  ctx.frames(120);
  EXPECT_TRUE(ref) << "a stopped clock holds delayed removals";
  ctx.rt().time().setTimeScale(1.f);
  // The delay is 1 s of game time: 0.9 s is still short of it, and the next 0.2 s brings the total
  // to 1.1 s.
  ctx.simulate(0.9);
  EXPECT_TRUE(ref);
  ctx.simulate(0.2);
  EXPECT_FALSE(ref);
}

TEST(ObjectLifecycle, FindingByNameAndTagSkipsInactiveAndRemovedObjects) {
  gx::test::SceneTestContext ctx;
  gx::Object& a = ctx.world().create("Cop");
  a.setTag("PPL");
  gx::Object& b = ctx.world().create("Cop");
  b.setTag("PPL");
  a.setActive(false);
  EXPECT_EQ(ctx.world().find("Cop"), &b);
  EXPECT_EQ(ctx.world().findAllWithTag("PPL").size(), 1u);
  // The plain lookup skips the sleeping first object, while this one takes sleeping objects into
  // account as well.
  EXPECT_EQ(ctx.world().findAny("Cop"), &a);
  // Lookups stop finding the object at once, but it exists until the end of the frame, so the tag
  // can still be changed below.
  ctx.world().destroy(b);
  EXPECT_EQ(ctx.world().findWithTag("PPL"), nullptr) << "an object on its way out is not found";
  b.setTag("NPC");  // retagging while leaving must not resurrect it in the index
  ctx.frames(1);
  EXPECT_EQ(ctx.world().findWithTag("NPC"), nullptr);
}

TEST(ObjectLifecycle, ObjectsKeptAcrossScenesSurviveALoadAndOthersGo) {
  gx::test::SceneTestContext ctx;
  std::vector<std::string> j;
  ctx.rt().scenes().define(1, "one", [&](gx::SceneBuild& b) {
    b.step([&](gx::World& w) { w.create("scene1").add<Recorder>(&j, "s1"); });
  });
  // A scene without build steps is enough here, since only the departure of the old one matters.
  ctx.rt().scenes().define(2, "two", [](gx::SceneBuild&) {});
  ctx.rt().scenes().loadNow(1);
  ctx.frames(1);
  gx::Object& keeper = ctx.world().create("keeper");
  gx::Object& keptChild = ctx.world().create("child", &keeper);
  // Only the child is named, but it cannot stay without its parent, so the mark has to reach the
  // root.
  ctx.world().keepAcrossScenes(keptChild);
  gx::Ref<gx::Object> keeperRef(keeper);
  // A ref turns null when its object goes, so it can be tested after the load, when a plain
  // pointer would dangle.
  gx::Ref<gx::Object> scene1(ctx.world().find("scene1"));
  ctx.rt().scenes().loadNow(2);
  ctx.frames(1);
  EXPECT_TRUE(keeperRef) << "keeping a child keeps its whole root";
  EXPECT_FALSE(scene1);
  EXPECT_EQ(j.back(), "s1:destroy");
  EXPECT_EQ(ctx.rt().scenes().current(), 2);
}

TEST(Transform, WorldValuesFollowParentsAndReparentingKeepsTheWorldPose) {
  gx::test::SceneTestContext ctx;
  gx::Object& car = ctx.world().create("car");
  gx::Object& seat = ctx.world().create("seat", &car);
  car.transform().setPosition({10.f, 0.f, 0.f});
  car.transform().setEulerAngles({0.f, 90.f, 0.f});  // facing +x
  seat.transform().setLocalPosition({0.f, 1.f, 2.f});
  // The yaw of 90 turns the car's forward to +x, so the seat's 2 m forward become 10 + 2 = 12 in
  // x, and its height stays 1.
  glm::vec3 p = seat.transform().position();
  EXPECT_NEAR(p.x, 12.f, 1e-4f);
  EXPECT_NEAR(p.y, 1.f, 1e-4f);
  EXPECT_NEAR(p.z, 0.f, 1e-4f);
  EXPECT_NEAR(seat.transform().forward().x, 1.f, 1e-4f);

  gx::Object& ground = ctx.world().create("ground");
  ground.transform().setLocalScale(glm::vec3(2.f));
  // Keeping the world pose under a parent of scale 2 halves the local values: the position becomes
  // (6, 0.5, 0) and the local scale 0.5, so that the world scale is still 1.
  seat.setParent(&ground);
  glm::vec3 q = seat.transform().position();
  EXPECT_NEAR(q.x, 12.f, 1e-4f);
  EXPECT_NEAR(q.z, 0.f, 1e-4f);
  EXPECT_NEAR(seat.transform().lossyScale().x, 1.f, 1e-4f);
  // Without keeping the world pose the local values stay: (6, 0.5, 0) under the ground
  // becomes 6 m along the car's right side, which points to -z.
  seat.setParent(&car, false);
  glm::vec3 r = seat.transform().position();
  EXPECT_NEAR(r.x, 10.f, 1e-4f);
  EXPECT_NEAR(r.y, 0.5f, 1e-4f);
  EXPECT_NEAR(r.z, -6.f, 1e-4f);
}

TEST(Transform, EveryChangeOfAParentReachesDescendantsWhetherOrNotTheyWereReadBetween) {
  gx::test::SceneTestContext ctx;
  gx::Object& root = ctx.world().create("root");
  gx::Object& arm = ctx.world().create("arm", &root);
  gx::Object& hand = ctx.world().create("hand", &arm);
  gx::Object& loose = ctx.world().create("loose");
  arm.transform().setLocalPosition({1.f, 0.f, 0.f});
  hand.transform().setLocalPosition({0.f, 1.f, 0.f});

  // Two moves with nothing read between them, then a read.
  root.transform().setPosition({5.f, 0.f, 0.f});
  // The descendants are already out of date from the first move when this one comes, and it must
  // not be lost for that reason: 7 + 1 + 0 = 8.
  root.transform().setPosition({7.f, 0.f, 0.f});
  EXPECT_NEAR(hand.transform().position().x, 8.f, 1e-5f);

  // A version read before a change differs after it, and only then.
  unsigned v = hand.transform().version();
  EXPECT_EQ(hand.transform().version(), v);
  root.transform().setPosition({9.f, 0.f, 0.f});
  EXPECT_NE(hand.transform().version(), v);
  // Reading the version again sets a new starting point before two changes at different levels of
  // the tree. The hand then ends at 3 + 2 + 0 = 5.
  v = hand.transform().version();
  arm.transform().setLocalPosition({2.f, 0.f, 0.f});
  root.transform().setPosition({3.f, 0.f, 0.f});
  EXPECT_NE(hand.transform().version(), v);
  EXPECT_NEAR(hand.transform().position().x, 5.f, 1e-5f);

  // A read transform hung under one changed but not read since still follows it.
  root.transform().setPosition({0.f, 0.f, 0.f});
  // This read matters: it brings the loose transform up to date before it is hung under a hand
  // that is not.
  EXPECT_NEAR(loose.transform().position().x, 0.f, 1e-5f);
  loose.setParent(&hand, false);
  root.transform().setPosition({-4.f, 0.f, 0.f});
  // The loose object keeps its local zero and so sits on the hand: x is -4 + 2 + 0 = -2, and y is
  // the hand's own 1.
  EXPECT_NEAR(loose.transform().position().x, -2.f, 1e-5f);
  EXPECT_NEAR(loose.transform().position().y, 1.f, 1e-5f);
}

TEST(ObjectLifecycle, ABuilderMakesTemplatesAndCopiesForItsOwnScene) {
  gx::test::SceneTestContext ctx;
  std::vector<std::string> j;
  // Refs and not pointers, because the test asks after the change of scene which of the two
  // templates is still alive.
  gx::Ref<gx::Object> oldTemplate, newTemplate;
  ctx.rt().scenes().define(1, "old", [&](gx::SceneBuild& b) {
    b.step([&](gx::World& w) { oldTemplate = w.createTemplate("OldCar"); });
  });
  ctx.rt().scenes().define(2, "new", [&](gx::SceneBuild& b) {
    b.step([&](gx::World& w) {
      gx::Object& tmpl = w.createTemplate("Cash");
      newTemplate = tmpl;
      tmpl.add<Recorder>(&j, "cash");
      gx::Object& street = w.create("Street");
      // One copy goes under the street and the other stands by itself, so the street must end up
      // with exactly one child.
      w.instantiate(tmpl, &street);
      w.instantiate(tmpl, glm::vec3(3.f, 0.f, 0.f), glm::quat(1.f, 0.f, 0.f, 0.f));
    });
    // The empty step makes the build longer, and the checks after one frame find it still
    // unfinished.
    b.step([](gx::World&) {});
  });
  ctx.rt().scenes().loadNow(1);
  ctx.frames(1);
  ASSERT_TRUE(oldTemplate);
  ctx.rt().scenes().loadInBackground(2);
  ctx.frames(1);
  EXPECT_TRUE(j.empty()) << "copies made while building wake with their scene";
  EXPECT_EQ(ctx.world().findAny("Cash"), nullptr);
  ctx.frames(2);
  // Two copies give two lines; the template has the same Recorder but adds none.
  EXPECT_EQ(std::count(j.begin(), j.end(), "cash:create"), 2);
  EXPECT_EQ(std::count(j.begin(), j.end(), "cash:start"), 2);
  gx::Object* street = ctx.world().find("Street");
  ASSERT_NE(street, nullptr);
  EXPECT_EQ(street->childCount(), 1u);
  EXPECT_TRUE(newTemplate) << "a builder's template outlives the arrival of its own scene";
  EXPECT_FALSE(oldTemplate) << "the old scene's template goes with it";
  // Once the scene has arrived, a copy wakes within the call, so the third create is there without
  // another frame.
  ctx.world().instantiate(*newTemplate);
  EXPECT_EQ(std::count(j.begin(), j.end(), "cash:create"), 3);
}

TEST(ObjectLifecycle, QuitHooksRunOnceAtTheEndWhileEveryObjectIsStillThere) {
  // Declared outside the block because the hooks write to it while the context is being destroyed.
  std::vector<std::string> seen;
  {
    // Held by pointer so that the test chooses the moment of shutdown.
    auto ctx = std::make_unique<gx::test::SceneTestContext>();
    ctx->world().create("Bank");
    gx::World* world = &ctx->world();
    // The plain world pointer is good only because quit hooks run before the world and its objects
    // are taken down, which is what the lookup proves.
    ctx->rt().addQuitHook([&seen, world] { seen.push_back(world->find("Bank") ? "bank there" : "bank gone"); });
    const int dropped = ctx->rt().addQuitHook([&seen] { seen.push_back("taken back"); });
    ctx->rt().removeQuitHook(dropped);
    ctx.reset();
  }
  EXPECT_THAT(seen, ElementsAre("bank there"));
}
