/*
 * Walks agents over the small crossing map and checks their routes, settings, placement on the
 * mesh and behaviour when things are missing or refused. NavScene builds a runtime with a
 * NavSystem and normally gives it the fixture mesh; agent() adds a walker, and run() or runUntil()
 * steps frames while callbacks sample the walker. Expected distances come from the mesh's own
 * pathDistance(), so agents are measured against the planner rather than against fixed numbers.
 * The console's nav state shows how many agents exist and how many are active.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSystem.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/engine/core/TempFolder.h"
#include "tests/engine/nav/CrossingFixture.h"

namespace gx {
namespace {

constexpr float kFrame = 1.f / 60.f;
// Points on the two pavement blocks facing each other over the road. Both lie at x 2, far from the
// crossing at x 16 to 19, so a pedestrian has to make a long detour between them.
const glm::vec3 kOnA(2, 0, 2), kOnB(2, 0, 28);

// The runtime keeps its data in the temporary folder, so that folder has to outlive it. The fixed
// seed makes runs repeatable.
RuntimeConfig configFor(const test::TempFolder& folder) {
  RuntimeConfig cfg;
  cfg.dataDir = folder.path();
  cfg.seed = 1;
  cfg.logToFile = false;
  return cfg;
}

// A runtime with a nav system on the crossing fixture.
struct NavScene {
  // With withMesh false the system starts without a mesh source, for tests that supply one later.
  explicit NavScene(NavSystemConfig config = {}, bool withMesh = true)
      : rt(configFor(folder)), nav(rt.addSystem<NavSystem>(rt, config)) {
    if (withMesh) {
      EXPECT_TRUE(nav.setMeshSource(test::crossingFixture(), test::fixtureSettings(), "nav/test.navcache"));
    }
  }
  NavAgent& agent(glm::vec3 at, uint32_t mask = kNavAllAreas, const char* name = "walker") {
    Object& o = rt.world().create(name);
    // The position is set before the component is added because adding a NavAgent places it on the
    // mesh right away; the other order would place it at the object's starting position.
    o.transform().setPosition(at);
    NavAgent& a = o.add<NavAgent>();
    a.setAreaMask(mask);
    a.setSpeed(3.f);
    return a;
  }
  // Frames until done() or the time is up; false on time out.
  bool runUntil(float seconds, const std::function<bool()>& done, const std::function<void()>& eachFrame = {}) {
    // Each round steps a frame, then calls eachFrame, then tests done(). The callback therefore
    // also sees the frame in which the goal is met, and done() is not asked before the first step.
    for (float t = 0.f; t < seconds; t += kFrame) {
      rt.frame(kFrame);
      if (eachFrame) eachFrame();
      if (done()) return true;
    }
    return false;
  }
  void run(float seconds) {
    runUntil(seconds, [] { return false; });
  }
  nlohmann::json state() { return rt.console().state()["nav"]; }

  // The order of these members matters: log is there before the runtime can write to it, folder
  // before configFor() reads its path, and rt before nav refers to a system in it. They are
  // destroyed in reverse, so the runtime goes before its folder.
  test::LogCapture log;
  test::TempFolder folder;
  Runtime rt;
  NavSystem& nav;
};

bool arrived(const NavAgent& a, glm::vec3 at) { return glm::distance(a.transform().position(), at) < 0.3f; }

TEST(NavAgentTest, WalksItsRouteToTheDestinationWhateverTheStretchLength) {
  // The same walk is made with the route handled in stretches of up to 128 polygons and of 2, so
  // that joins between stretches occur in the second run.
  for (int chunk : {128, 2}) {
    SCOPED_TRACE(chunk);
    NavScene s({.routeChunkPolys = chunk});
    NavAgent& a = s.agent(kOnA, test::kPedestrianMask);
    ASSERT_TRUE(a.setDestination(kOnB));
    EXPECT_TRUE(a.hasPath());
    const float planned = *s.nav.mesh()->pathDistance(kOnA, kOnB, test::kPedestrianMask);
    EXPECT_NEAR(a.remainingDistance(), planned, 0.5f);

    float lastRemaining = a.remainingDistance();
    float worstRise = 0.f, worstTurn = 0.f, lastYaw = 0.f;
    glm::vec3 heading(0.f, 0.f, 1.f);
    // asked steps through the four distances in turn, so near and far limits are both tried all
    // along the route.
    int wrongAnswers = 0, asked = 0;
    ASSERT_TRUE(s.runUntil(
        30.f, [&] { return arrived(a, kOnB); },
        [&] {
          // Asked before the route is measured in this step, so the quick answer is the one given.
          const float metres = std::array{0.5f, 1.f, 4.f, 12.f}[static_cast<size_t>(asked++ % 4)];
          const bool below = a.remainingBelow(metres);
          wrongAnswers += below != (a.remainingDistance() < metres);
          // Tracks the largest rise from one frame to the next; a jump would show that the
          // distance was not measured along one continuous route.
          worstRise = std::max(worstRise, a.remainingDistance() - lastRemaining);
          lastRemaining = a.remainingDistance();
          const glm::vec3 f = a.transform().forward();
          const float yaw = glm::degrees(std::atan2(f.x, f.z));
          // deltaAngle() takes the short way round, so passing from 179 to -179 degrees counts as
          // 2 and not 358.
          worstTurn = std::max(worstTurn, std::abs(math::deltaAngle(lastYaw, yaw)));
          lastYaw = yaw;
          glm::vec3 v = a.velocity();
          v.y = 0.f;
          // The direction of a very small velocity means little, so the heading is taken only
          // above 1 m/s and the last good one is kept while the agent brakes.
          if (glm::length(v) > 1.f) heading = glm::normalize(v);
        }));
    EXPECT_LT(worstRise, 0.2f) << "remaining distance follows the route";
    EXPECT_EQ(wrongAnswers, 0) << "whether less than a distance is left agrees with the distance along the route";
    // 120 degrees per second over a 0.02 s physics step is 2.4 degrees, plus a little for
    // rounding.
    EXPECT_LE(worstTurn, 120.f * 0.02f + 0.01f) << "turns at its angular speed, one physics step a frame at most";
    EXPECT_GT(glm::dot(a.transform().forward(), heading), 0.95f) << "and ends up facing where it walked";
    EXPECT_LT(a.remainingDistance(), 0.5f);
    // The speed is 3 m/s, so a route of 42 m cannot take less than 14 s.
    EXPECT_GT(s.rt.time().time(), planned / 3.f) << "no faster than its speed";
  }
}

TEST(NavAgentTest, PedestrianMaskKeepsOffTheRoadAndUsesTheCrossing) {
  NavScene s;
  NavAgent& pedestrian = s.agent(kOnA, test::kPedestrianMask, "pedestrian");
  // Starts at x 10, so its straight line to the far block runs over the road well clear of the
  // crossing.
  NavAgent& chaser = s.agent({10, 0, 2}, kNavAllAreas, "chaser");
  ASSERT_TRUE(pedestrian.setDestination(kOnB));
  ASSERT_TRUE(chaser.setDestination({10, 0, 28}));
  bool pedestrianOnRoad = false, pedestrianOnCrossing = false, chaserOnRoad = false;
  const NavMesh& mesh = *s.nav.mesh();
  bool done = s.runUntil(
      40.f, [&] { return arrived(pedestrian, kOnB) && arrived(chaser, {10, 0, 28}); },
      [&] {
        // Sampled in every frame with a radius of 5 cm, so that an area beside the agent is not
        // taken for the one under it. The flags latch: one frame on the road is enough to set
        // them.
        auto area = mesh.areaAt(pedestrian.transform().position(), 0.05f);
        pedestrianOnRoad |= area == NavArea::Road;
        pedestrianOnCrossing |= area == NavArea::Crossing;
        chaserOnRoad |= mesh.areaAt(chaser.transform().position(), 0.05f) == NavArea::Road;
      });
  ASSERT_TRUE(done) << pedestrian.transform().position().x << "," << pedestrian.transform().position().z << " "
                    << chaser.transform().position().x << "," << chaser.transform().position().z;
  EXPECT_FALSE(pedestrianOnRoad);
  EXPECT_TRUE(pedestrianOnCrossing);
  EXPECT_TRUE(chaserOnRoad) << "every area lets it cut straight over the road";
}

TEST(NavAgentTest, NoPathLeavesTheLastDestination) {
  NavScene s;
  NavAgent& a = s.agent(kOnA, test::kPedestrianMask);
  EXPECT_EQ(a.remainingDistance(), 0.f) << "no route yet";
  ASSERT_TRUE(a.setDestination(kOnB));
  // In turn: the separate block C, the road the mask forbids, the gap where there is no mesh, and
  // a point 50 m above block B.
  const glm::vec3 unreachable[] = {{48, 0, 8}, {2, 0, 15}, {30, 0, 5}, {2, 50, 28}};
  for (glm::vec3 p : unreachable) {
    EXPECT_FALSE(a.setDestination(p)) << p.x << "," << p.y << "," << p.z;
    EXPECT_EQ(a.destination(), kOnB);
    // A refused destination must leave the route in use untouched, so the agent still reaches the
    // earlier goal at the end.
    EXPECT_TRUE(a.hasPath());
  }
  EXPECT_TRUE(s.runUntil(30.f, [&] { return arrived(a, kOnB); }));
}

TEST(NavAgentTest, BadSettingsAreLoggedAndTheOldOnesKept) {
  NavScene s;
  NavAgent& a = s.agent(kOnA, test::kPedestrianMask);
  ASSERT_TRUE(a.setDestination(kOnB));
  struct Case {
    const char* what;
    std::function<void()> set;
    std::function<float()> get;
  } cases[] = {
      {"speed", [&] { a.setSpeed(-1.f); }, [&] { return a.speed(); }},
      {"acceleration", [&] { a.setAcceleration(NAN); }, [&] { return a.acceleration(); }},
      {"angular speed", [&] { a.setAngularSpeed(INFINITY); }, [&] { return a.angularSpeed(); }},
      {"radius", [&] { a.setRadius(-0.5f); }, [&] { return a.radius(); }},
      {"height", [&] { a.setHeight(0.f); }, [&] { return a.height(); }},
  };
  for (const Case& c : cases) {
    // The value before the call is the yardstick, so the test does not depend on the defaults. The
    // text in what is also looked for in the warning, which has to name both the agent and the
    // setting.
    const float before = c.get();
    c.set();
    EXPECT_EQ(c.get(), before) << c.what;
    EXPECT_EQ(s.log.count("warn", "walker", c.what, "refused"), 1) << c.what << "\n" << s.log.all();
  }
  EXPECT_FALSE(a.setDestination({NAN, 0, 0}));
  EXPECT_EQ(s.log.count("warn", "walker", "destination", "refused"), 1);
  EXPECT_EQ(a.destination(), kOnB);
  EXPECT_TRUE(s.runUntil(30.f, [&] { return arrived(a, kOnB); }));
}

TEST(NavAgentTest, StoppedAgentStandsAndKeepsItsRoute) {
  NavScene s;
  NavAgent& a = s.agent(kOnA, test::kPedestrianMask);
  ASSERT_TRUE(a.setDestination(kOnB));
  s.run(1.f);
  // Stopping by flag and by zero speed must behave alike. The unary plus turns both lambdas into
  // plain function pointers, giving the list one element type to loop over.
  for (auto stop : {+[](NavAgent& n) { n.setStopped(true); }, +[](NavAgent& n) { n.setSpeed(0.f); }}) {
    stop(a);
    // Leaves time to brake before the resting place is noted.
    s.run(1.5f);
    const glm::vec3 held = a.transform().position();
    s.run(1.f);
    EXPECT_LT(glm::distance(a.transform().position(), held), 0.01f);
    EXPECT_LT(glm::length(a.velocity()), 0.01f);
    const float left = *s.nav.mesh()->pathDistance(held, kOnB, test::kPedestrianMask);
    EXPECT_NEAR(a.remainingDistance(), left, 0.5f);
    // Both ways of stopping are undone, whichever was used in this round.
    a.setStopped(false);
    a.setSpeed(3.f);
    s.run(0.5f);
    EXPECT_GT(glm::distance(a.transform().position(), held), 0.3f) << "resumed";
  }
  EXPECT_FALSE(a.isStopped());
  EXPECT_TRUE(s.runUntil(30.f, [&] { return arrived(a, kOnB); }));
}

TEST(NavAgentTest, EnablingPlacesOnTheMeshAndDisablingLeavesTheCrowd) {
  NavScene s;
  NavAgent& a = s.agent({5, 1.5f, 5});
  EXPECT_TRUE(a.isOnNavMesh());
  // Added 1.5 m up and brought down to the ground; the tolerance allows for the mesh surface lying
  // slightly off the true height.
  EXPECT_NEAR(a.transform().position().y, 0.f, 0.25f);
  EXPECT_EQ(s.state()["active"], 1);
  ASSERT_TRUE(a.setDestination(kOnB));

  Object& o = a.object();
  o.setActive(false);
  EXPECT_FALSE(a.isOnNavMesh());
  EXPECT_FALSE(a.hasPath());
  // A disabled agent leaves the active count but stays in the agents count.
  EXPECT_EQ(s.state()["active"], 0);
  EXPECT_EQ(s.state()["agents"], 1);
  // Moved to the other block while disabled; enabling must place the agent here and not where it
  // left the mesh.
  o.transform().setPosition({5, 1, 25});
  s.run(0.5f);
  EXPECT_FALSE(a.setDestination(kOnA)) << "a disabled agent takes no destination";
  o.setActive(true);
  EXPECT_TRUE(a.isOnNavMesh());
  EXPECT_NEAR(a.transform().position().z, 25.f, 0.1f);
  EXPECT_NEAR(a.transform().position().y, 0.f, 0.25f);

  // Switching the component off on its own has the same effect as switching off its object.
  a.setEnabled(false);
  EXPECT_EQ(s.state()["active"], 0);
  a.setEnabled(true);
  EXPECT_EQ(s.state()["active"], 1);
}

TEST(NavAgentTest, AgentOffTheMeshWaitsUntilMovedOntoIt) {
  NavScene s;
  // This point is in the gap between the blocks. The agent is kept and warned about once, and
  // takes no destination until it stands on a mesh.
  NavAgent& a = s.agent({30, 0, 5});
  EXPECT_FALSE(a.isOnNavMesh());
  EXPECT_EQ(s.log.count("warn", "walker", "no nav mesh near"), 1) << s.log.all();
  EXPECT_FALSE(a.setDestination(kOnB));
  s.run(0.2f);
  EXPECT_FALSE(a.isOnNavMesh());
  // Nothing but the object's position changes here; the system finds the agent again during the
  // following frames.
  a.transform().setPosition({48, 0.5f, 8});
  s.run(0.1f);
  EXPECT_TRUE(a.isOnNavMesh());
  EXPECT_NEAR(a.transform().position().y, 0.f, 0.25f);
}

TEST(NavAgentTest, MovingTheObjectByHandPutsTheAgentThere) {
  NavScene s;
  NavAgent& a = s.agent(kOnA);
  ASSERT_TRUE(a.setDestination(kOnB));
  s.run(1.f);
  a.transform().setPosition({8, 0, 24});
  s.run(0.1f);
  EXPECT_LT(glm::distance(a.transform().position(), glm::vec3(8, 0, 24)), 0.5f);
  // The agent now stands on the same block as its goal, so the route is a straight line: from (8,
  // 24) to (2, 28) is about 7.2 m, where the old route over the crossing would be far longer.
  EXPECT_NEAR(a.remainingDistance(), glm::distance(a.transform().position(), kOnB), 0.3f);
  EXPECT_TRUE(s.runUntil(10.f, [&] { return arrived(a, kOnB); }));
}

TEST(NavAgentTest, MeshGivenLaterPlacesWaitingAgentsAndABakeKeepsTheirDestinations) {
  NavScene s({}, false);
  NavAgent& a = s.agent(kOnA, test::kPedestrianMask);
  EXPECT_FALSE(a.isOnNavMesh());
  EXPECT_EQ(s.log.count("warn"), 0) << "no mesh yet is no mistake";
  EXPECT_FALSE(s.rt.console().execute("nav bake").ok);
  // Compares the whole object, so an added or missing key fails too.
  EXPECT_EQ(s.state(), (nlohmann::json{{"agents", 1}, {"active", 0}, {"meshTiles", 0}, {"polys", 0}}));

  ASSERT_TRUE(s.nav.setMeshSource(test::crossingFixture(), test::fixtureSettings(), "nav/test.navcache"));
  EXPECT_TRUE(a.isOnNavMesh());
  ASSERT_TRUE(a.setDestination(kOnB));
  nlohmann::json state = s.state();
  EXPECT_EQ(state["active"], 1);
  EXPECT_EQ(state["meshTiles"], s.nav.mesh()->tileCount());
  EXPECT_GT(state["polys"].get<int>(), 0);

  s.run(1.f);
  // Baked in the middle of a walk: the agent has to be back on the mesh with a route as soon as
  // the command returns, before another frame runs.
  CommandResult bake = s.rt.console().execute("nav bake");
  EXPECT_TRUE(bake.ok) << bake.output;
  EXPECT_FALSE(s.rt.console().execute("nav cook").ok);
  EXPECT_TRUE(a.isOnNavMesh());
  EXPECT_TRUE(a.hasPath());
  EXPECT_TRUE(s.runUntil(30.f, [&] { return arrived(a, kOnB); }));
}

TEST(NavAgentTest, CopyOfATemplateTakesTheSettingsAndGetsItsOwnPlace) {
  NavScene s;
  Object& tpl = s.rt.world().createTemplate("person");
  NavAgent& original = tpl.add<NavAgent>();
  original.setSpeed(5.f);
  original.setAreaMask(test::kPedestrianMask);
  // A component on a template is not placed on the mesh, and further down the agents count is 1
  // because it covers the copy alone.
  EXPECT_FALSE(original.isOnNavMesh());

  Object& copy = s.rt.world().instantiate(tpl, glm::vec3(5, 0, 25), glm::quat(1, 0, 0, 0));
  NavAgent* agent = copy.get<NavAgent>();
  ASSERT_NE(agent, nullptr);
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_EQ(agent->speed(), 5.f);
  EXPECT_EQ(agent->areaMask(), test::kPedestrianMask);
  EXPECT_EQ(s.state()["agents"], 1);
  EXPECT_FALSE(agent->setDestination({2, 0, 15})) << "the copy keeps the pedestrian mask";
}

TEST(NavAgentTest, WithoutANavSystemAnAgentSaysSoAndStays) {
  test::LogCapture log;
  test::TempFolder folder;
  Runtime rt(configFor(folder));
  Object& o = rt.world().create("lost");
  NavAgent& a = o.add<NavAgent>();
  EXPECT_EQ(log.count("error", "lost", "no navigation system"), 1) << log.all();
  // Without a system the calls fail quietly: the destination is refused, a frame can still run,
  // and the remaining distance reads 0.
  EXPECT_FALSE(a.setDestination(kOnB));
  rt.frame(kFrame);
  EXPECT_EQ(a.remainingDistance(), 0.f);
}

}  // namespace
}  // namespace gx
