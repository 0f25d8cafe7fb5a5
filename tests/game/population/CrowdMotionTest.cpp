#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSystem.h"
#include "game/population/AIManager.h"
#include "game/population/ManAI.h"
#include "tests/support/TestRuntime.h"

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr uint32_t kWalkerAreas = gx::navAreaBit(gx::NavArea::Pavement) | gx::navAreaBit(gx::NavArea::Crossing);

struct Rect {
  glm::vec2 min, max;
  bool contains(glm::vec3 p, float inset = 0.f) const {
    return p.x > min.x + inset && p.x < max.x - inset && p.z > min.y + inset && p.z < max.y - inset;
  }
};

// A street in small: two pavements either side of a road, joined by one crossing, and a
// shop standing on the south pavement so that it narrows to 2 m beside it.
//
//   z 20 +------------------------------+
//        |        north pavement        |
//   z 14 +-------------------------+----+
//        |          road           | X  |     X: crossing, x 50..54
//   z  6 +-----------+-----+-------+----+
//        |  pavement |shop |            |
//   z  0 +-----------+-----+------------+
//        x 0        20    30            60
const Rect kShop{{20.f, 2.f}, {30.f, 6.f}};
const Rect kRoad{{0.f, 6.f}, {50.f, 14.f}};

gx::NavGeometry street() {
  gx::NavGeometry g;
  g.addQuad(0, 0, 60, 6, 0, gx::NavArea::Pavement);
  g.addQuad(0, 6, 50, 14, 0, gx::NavArea::Road);
  g.addQuad(50, 6, 54, 14, 0, gx::NavArea::Crossing);
  g.addQuad(54, 6, 60, 14, 0, gx::NavArea::Road);
  g.addQuad(0, 14, 60, 20, 0, gx::NavArea::Pavement);
  g.addBlocker({kShop.min.x, -1.f, kShop.min.y}, {kShop.max.x, 4.f, kShop.max.y});
  return g;
}

// The crowd of the street: pedestrians from the manager's pool wandering between targets on
// both pavements, agents set up as the city sets up its people.
struct Street {
  explicit Street(int people) : run(gx::test::TestRuntime::Setup{.seed = 3}), rt(&run.rt()) {
    gx::NavSystem& nav = rt->addSystem<gx::NavSystem>(*rt, gx::NavSystemConfig{});
    gx::NavBuildSettings bake;
    bake.tileSize = 32;
    bake.agentRadius = 0.3f;
    bake.threads = 2;
    EXPECT_TRUE(nav.setMeshSource(street(), bake, "nav/street.navcache"));
    gx::World& world = rt->world();
    gx::Object& player = world.create("Player");
    player.setTag("Player");
    player.transform().setPosition({30.f, 0.f, 10.f});
    gx::Object& man = world.createTemplate("man");
    auto& agent = man.add<gx::NavAgent>();
    agent.setRadius(0.3f);
    agent.setAreaMask(kWalkerAreas);
    agent.setAngularSpeed(360.f);
    gx::AnimatorControllerData controller{.name = "person", .parameters = {{"Speed", gx::ParameterType::Float}}};
    man.add<gx::Animator>(gx::AnimatorController::parametersOnly(controller));
    man.add<ManAI>();
    world.promised().promise<AIManager>();
    gx::Object& managers = world.create("AIManager");
    managers.setActive(false);
    ai = &managers.add<AIManager>();
    ai->man = man;
    ai->manCount = people - ai->nearManCount;
    ai->manTargets = {{3, 0, 1.5f}, {35, 0, 3}, {58, 0, 2}, {3, 0, 18}, {30, 0, 17}, {58, 0, 18.5f}};
    managers.setActive(true);
    rt->frame(kFrame);
  }

  std::vector<ManAI*> people() const {
    std::vector<ManAI*> out;
    for (const auto& p : ai->alivePeople)
      if (ManAI* m = p ? p->get<ManAI>() : nullptr) out.push_back(m);
    return out;
  }

  gx::test::TestRuntime run;
  gx::Runtime* rt;
  AIManager* ai = nullptr;
};

// Watches the crowd frame by frame for what a player would see as wrong.
struct CrowdWatch {
  struct Track {
    glm::vec3 at{0.f};
    float yaw = 0.f, turn = 0.f;
    bool seen = false;
    std::vector<glm::vec3> recent;  // the last kStuckFrames positions
  };
  static constexpr int kStuckFrames = 180;  // 3 s
  static constexpr float kStuckDistance = 0.5f;

  int walkingFrames = 0;
  int wags = 0;        // heading turned one way, then straight back, while walking
  int stuckFrames = 0;  // wanting to go on, yet barely moved for 3 s
  int pileUps = 0;     // frames with three or more stuck people within 2 m of each other
  int insideShop = 0;
  int onRoad = 0;
  int offPace = 0;  // frames the animation's speed is a third off the speed over the ground
  std::map<ManAI*, Track> tracks;

  void sample(const std::vector<ManAI*>& people) {
    std::vector<glm::vec3> stuck;
    for (ManAI* m : people) {
      Track& t = tracks[m];
      const glm::vec3 p = m->transform().position();
      const glm::vec3 f = m->transform().forward();
      const float yaw = glm::degrees(std::atan2(f.x, f.z));
      if (t.seen) {
        const float speed = glm::length(glm::vec2(p.x - t.at.x, p.z - t.at.z)) / kFrame;
        const float turn = gx::math::deltaAngle(t.yaw, yaw);
        if (speed > 0.5f) {
          ++walkingFrames;
          if (turn * t.turn < 0.f && std::fabs(turn) > 0.5f && std::fabs(t.turn) > 0.5f) ++wags;
        }
        t.turn = turn;
        const gx::NavAgent* agent = m->object().get<gx::NavAgent>();
        const glm::vec3 v = agent->velocity();
        const float ground = glm::length(glm::vec2(v.x, v.z));
        const float animated = m->object().get<gx::Animator>()->getFloat("Speed");
        if (ground > 0.5f && std::fabs(animated - ground) > ground / 3.f) ++offPace;
        const bool wantsOn = agent->isActiveAndEnabled() && !agent->isStopped() && agent->hasPath() &&
                             agent->remainingDistance() > 1.f;
        if (wantsOn && t.recent.size() == kStuckFrames && glm::distance(t.recent.front(), p) < kStuckDistance) {
          ++stuckFrames;
          stuck.push_back(p);
        }
      }
      t.seen = true;
      t.at = p;
      t.yaw = yaw;
      t.recent.push_back(p);
      if (t.recent.size() > kStuckFrames) t.recent.erase(t.recent.begin());
      insideShop += kShop.contains(p);
      // The centre may reach the kerb; a body's width beyond it is walking on the road.
      onRoad += kRoad.contains(p, 0.3f);
    }
    for (glm::vec3 a : stuck) {
      int near = 0;
      for (glm::vec3 b : stuck) near += glm::distance(a, b) < 2.f;
      if (near >= 3) {
        ++pileUps;
        break;
      }
    }
  }
};

TEST(CrowdMotion, PedestriansWalkThePavementsSteadilyWithoutPilingUp) {
  Street street(24);
  CrowdWatch watch;
  for (int frame = 0; frame < 60 * 30; ++frame) {
    street.rt->frame(kFrame);
    watch.sample(street.people());
  }
  ASSERT_GT(watch.walkingFrames, 24 * 60 * 15) << "the crowd should mostly be walking";
  EXPECT_LT(watch.wags, watch.walkingFrames / 200) << "heads wag from side to side";
  EXPECT_EQ(watch.pileUps, 0);
  EXPECT_LT(watch.stuckFrames, watch.walkingFrames / 100);
  EXPECT_EQ(watch.insideShop, 0) << "someone walked through the shop";
  EXPECT_EQ(watch.onRoad, 0) << "pedestrians cross at the crossing only";
  EXPECT_LT(watch.offPace, watch.walkingFrames / 50) << "legs walk at another pace than the body moves";
}

TEST(CrowdMotion, FrightenedPeopleRunAndTheirAnimationKeepsUp) {
  Street street(12);
  for (int frame = 0; frame < 60; ++frame) street.rt->frame(kFrame);
  for (ManAI* m : street.people()) m->GetScared();
  CrowdWatch watch;
  float fastest = 0.f;
  for (int frame = 0; frame < 60 * 10; ++frame) {
    street.rt->frame(kFrame);
    watch.sample(street.people());
    for (ManAI* m : street.people()) fastest = std::max(fastest, m->object().get<gx::Animator>()->getFloat("Speed"));
  }
  EXPECT_GT(fastest, 6.f) << "runners' legs should say they run";
  EXPECT_LT(watch.wags, watch.walkingFrames / 200);
  EXPECT_EQ(watch.pileUps, 0);
  EXPECT_EQ(watch.insideShop, 0);
  EXPECT_EQ(watch.onRoad, 0);
  EXPECT_LT(watch.offPace, watch.walkingFrames / 50);
}

// The greeting's clip stops the agent at its start and lets it go at its end; a fright in
// between cuts the clip short.
TEST(CrowdMotion, AFrightCutsAGreetingShortAndThePersonRunsOff) {
  Street street(1);
  street.rt->world().findWithTag("Player")->transform().setPosition({100.f, 0.f, 100.f});
  for (int frame = 0; frame < 60; ++frame) street.rt->frame(kFrame);
  ManAI& m = *street.people().front();
  m.StopAgent("true");
  ASSERT_TRUE(m.GetScared() || m.isRunning);
  const glm::vec3 from = m.transform().position();
  for (int frame = 0; frame < 60; ++frame) street.rt->frame(kFrame);
  EXPECT_GT(glm::distance(m.transform().position(), from), 3.f) << "fleeing on the spot";
}

// Posing people stand with their agent off each time they are switched on, yet get it back
// a moment later, at the start and after the manager switched them off while the player was
// far away: shot, they can still run.
TEST(CrowdMotion, SeatedAndAngryPeopleGetTheirAgentBackAndRunWhenShot) {
  for (const bool seated : {true, false})
    for (const bool switchedOff : {false, true}) {
      SCOPED_TRACE(testing::Message() << (seated ? "sits aiming" : "angry") << (switchedOff ? ", came back" : ""));
      Street street(1);
      gx::World& world = street.rt->world();
      gx::Object& tmpl = world.createTemplate(seated ? "sitter" : "angry");
      auto& agent = tmpl.add<gx::NavAgent>();
      agent.setRadius(0.3f);
      agent.setAreaMask(kWalkerAreas);
      ManAI& pose = tmpl.add<ManAI>();
      (seated ? pose.SitNAim : pose.Angry) = true;
      gx::Object& man = world.instantiate(tmpl, {10.f, 0.f, 3.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
      for (int frame = 0; frame < 30; ++frame) street.rt->frame(kFrame);
      if (switchedOff) {
        man.setActive(false);
        for (int frame = 0; frame < 30; ++frame) street.rt->frame(kFrame);
        man.setActive(true);
        for (int frame = 0; frame < 30; ++frame) street.rt->frame(kFrame);
      }
      ManAI& m = *man.get<ManAI>();
      ASSERT_TRUE(man.get<gx::NavAgent>()->isActiveAndEnabled());
      m.RunForLife();
      for (int frame = 0; frame < 60; ++frame) street.rt->frame(kFrame);
      EXPECT_GT(glm::distance(man.transform().position(), glm::vec3(10.f, 0.f, 3.f)), 2.f) << "frozen in its pose";
    }
}

}  // namespace
