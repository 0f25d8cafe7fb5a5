/*
 * Plays the full city through console commands and the F key, then judges the result from the JSON
 * of car() and hud() or from live objects reached through GameManager::Instance. Most tests follow
 * one path: teleport to a car's door, run briefly so that the game notices the player there, press
 * F, and act from the driver's seat. Nothing advances between commands unless run() is called, so
 * the tests choose exactly when to look. Some rely on that to catch a state before it changes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "content/cityscene/CityScene.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/vehicle/Vehicle.h"
#include "game/director/GameManager.h"
#include "game/player/PlayerController.h"
#include "engine/nav/NavAgent.h"
#include "game/population/CarCuller.h"
#include "game/population/ManAI.h"
#include "game/vehicles/MobileInputGet.h"
#include "tests/support/CityFixture.h"

namespace {

using nlohmann::json;

// The real city, driven as a player drives it: to a car's door, F, the touch pedals, F.
class CityDriving : public gx::test::CityFixture {
 protected:
  // The first car about whose name starts so, at its door.
  std::string goTo(const std::string& prefix) {
    // Parked cars far off are switched off until the player comes to them.
    for (const auto& o : rt().world().roots()) {
      // rfind with position 0 is a starts-with test. The teleport comes last in the condition, so
      // it is tried only on matching cars, and one that fails moves the search on. Returning
      // straight after run() also means the list of roots is not walked further once the game has
      // advanced.
      if (o->get<MobileInputGet>() && o->name().rfind(prefix, 0) == 0 && cmd("tp car " + o->name()).ok) {
        run(0.3);
        return o->name();
      }
    }
    return {};
  }
};

TEST_F(CityDriving, GetInDriveOffAndStepOutBesideTheCar) {
  ASSERT_TRUE(cmd("tp car nearest").ok);
  run(0.3);
  ASSERT_FALSE(car()["carToDrive"].get<std::string>().empty()) << "the door zone finds the car";
  pressF();
  json c = car();
  ASSERT_TRUE(c["inCar"]);
  EXPECT_EQ(c["driver"], "man");
  EXPECT_TRUE(c["mobileInputOn"]);
  EXPECT_TRUE(c["camera"]["shown"]);
  json h = hud();
  EXPECT_FALSE(h["FPSControls"]);
  EXPECT_TRUE(h["CarControls"]);
  EXPECT_TRUE(h["driveButton"]) << "it is the leave button now";
  // Exactly one of the two buttons shows; which one depends on the car that happened to be
  // nearest.
  EXPECT_NE(h["driftBtn"], h["carJumpBtn"]);

  ASSERT_TRUE(cmd("drive accel 1").ok);
  ASSERT_TRUE(cmd("drive steer 0.5").ok);
  run(2.5);
  c = car();
  EXPECT_GT(c["speed"].get<float>(), 5.f);
  EXPECT_GT(c["steering"].get<float>(), 0.3f);
  // The chase camera rides behind and above.
  const glm::vec3 carAt(c["pos"][0], c["pos"][1], c["pos"][2]);
  const glm::vec3 camAt(c["camera"]["pos"][0], c["camera"]["pos"][1], c["camera"]["pos"][2]);
  EXPECT_GT(camAt.y, carAt.y + 1.f);
  EXPECT_GT(glm::distance(camAt, carAt), 3.f);
  // Drive values hold until the next command, so each one is put back explicitly.
  ASSERT_TRUE(cmd("drive accel 0").ok);
  ASSERT_TRUE(cmd("drive steer 0").ok);
  ASSERT_TRUE(cmd("drive brake 1").ok);
  run(3.0);
  ASSERT_TRUE(cmd("drive brake 0").ok);

  // Car and pose are taken before F, while carToDrive still names the car; the player's place is
  // measured from this pose.
  gx::Object& driven = GameManager::Instance->carToDrive->object();
  const glm::vec3 at = driven.transform().position();
  const glm::quat turn = driven.transform().rotation();
  pressF();
  c = car();
  EXPECT_FALSE(c["inCar"]);
  EXPECT_FALSE(c["camera"]["shown"]);
  EXPECT_TRUE(hud()["FPSControls"]);
  const gx::Vehicle& v = *driven.get<gx::Vehicle>();
  EXPECT_EQ(v.input().brake(), 0.f) << "a parked car holds no pedal";
  EXPECT_FALSE(v.input().boost());
  json p = rt().console().state()["player"];
  const glm::vec3 standing(p["pos"][0], p["pos"][1], p["pos"][2]);
  const glm::vec3 left = -gx::math::right(turn);
  // Projecting onto the car's left checks only the sideways step of 2 m; height and fore-and-aft
  // offset do not count.
  EXPECT_NEAR(glm::dot(standing - at, left), 2.f, 0.3f);
  const glm::vec3 f = gx::math::forward(turn);
  // Yaw runs from +z towards +x, hence atan2(x, z): a car facing +x has yaw 90. deltaAngle keeps
  // 359.5 and 0 half a degree apart.
  EXPECT_NEAR(gx::math::deltaAngle(p["yaw"].get<float>(), std::atan2(f.x, f.z) * gx::math::kRadToDeg), 0.f, 1.f);
}

TEST_F(CityDriving, AParkedCarSwitchedOffFarAwayComesOnAsThePlayerWalksUpAndCanBeTaken) {
  // A car parked at a kerb that its proxy has switched off, and a point 104 m down the same
  // street: the player stands there facing it, out of its reach.
  constexpr float kApart = 104.f;
  const gx::CityPlan& plan = *gx::CityScene::Instance->plan;
  // Only x and z are tested, so height above the road plays no part.
  auto inStreet = [&](glm::vec3 p) {
    for (const gx::CityPlan::Road& road : plan.roads)
      if (road.area.contains({p.x, p.z})) return true;
    return false;
  };
  gx::Object* parked = nullptr;
  glm::vec3 stand{0.f};
  float heading = 0.f;
  // The search goes through the proxies, which hold the link to a car even while it is switched
  // off.
  for (const auto& root : rt().world().roots()) {
    const CarCuller* proxy = root->get<CarCuller>();
    if (!proxy || !proxy->car || proxy->car->activeSelf() || proxy->IsCart || !inStreet(proxy->car->transform().position()))
      continue;
    const gx::Transform& t = proxy->car->transform();
    // Tries both directions along the car's axis. For a car at z 200 facing north, the first try
    // has `along` pointing south and puts the player at z 304 with heading 180, looking at the
    // car.
    for (float way : {-1.f, 1.f}) {
      const glm::vec3 along = way * gx::math::forward(t.rotation());
      const glm::vec3 at = t.position() - kApart * along;
      if (!inStreet(at)) continue;
      parked = proxy->car.get();
      stand = at + glm::vec3(0.f, 1.f, 0.f);
      heading = std::atan2(along.x, along.z) * gx::math::kRadToDeg;
      break;
    }
    // The inner break leaves only the loop over directions; this one ends the search.
    if (parked) break;
  }
  ASSERT_NE(parked, nullptr) << "the city parks cars along its streets, switched off out of sight";
  ASSERT_TRUE(cmd(fmt::format("teleport {} {} {} {} 0", stand.x, stand.y, stand.z, heading)).ok);
  run(0.5);
  EXPECT_FALSE(parked->activeSelf()) << "in sight but 100 m off or more: still off";

  ASSERT_TRUE(cmd("axis Vertical 1").ok);
  float closest = kApart;
  // Up to four seconds of walking, one frame at a time, stopping in the frame the car comes on.
  // `closest` is therefore the distance at that moment.
  for (int i = 0; i < 4 * 60 && !parked->activeSelf(); ++i) {
    run(1.0 / 60.0);
    closest = glm::distance(GameManager::Instance->player->transform().position(), parked->transform().position());
  }
  ASSERT_TRUE(cmd("axis Vertical 0").ok);
  ASSERT_TRUE(parked->activeSelf()) << "walking up to it switches it on";
  // From 104 m, this lets the player cover at most 14 m before the car appears.
  EXPECT_GT(closest, 90.f) << "as soon as it is both in reach and seen";

  // The walk ends far from the door, so the teleport covers the rest.
  ASSERT_TRUE(cmd("tp car " + parked->name()).ok);
  run(0.3);
  pressF();
  json c = car();
  EXPECT_TRUE(c["inCar"]);
  EXPECT_EQ(c["name"], parked->name());
}

TEST_F(CityDriving, TwoWheelerOffersItsJumpAndKeepsItsBalance) {
  ASSERT_FALSE(goTo("O_Bike").empty()) << "the city parks a bike somewhere";
  pressF();
  json c = car();
  ASSERT_TRUE(c["inCar"]);
  EXPECT_TRUE(c["balance"]);
  EXPECT_TRUE(hud()["carJumpBtn"]);
  EXPECT_FALSE(hud()["driftBtn"]);
  gx::Object& bike = GameManager::Instance->carToDrive->object();
  const float before = bike.transform().position().y;
  ASSERT_TRUE(cmd("button carJumpBtn click").ok);
  float top = before;
  // The peak is recorded every frame because the bike may be down again when the 40 frames end.
  for (int i = 0; i < 40; ++i) {
    run(1.0 / 60.0);
    top = std::max(top, bike.transform().position().y);
  }
  EXPECT_GT(top, before + 0.3f) << "the jump lifts it off the road";
  pressF();
  EXPECT_FALSE(car()["balance"]);
}

TEST_F(CityDriving, OrderedCarsDropInAheadAndBadOrdersChangeNothing) {
  GameManager& gm = *GameManager::Instance;
  ASSERT_EQ(gm.garageCars.size(), 37u);
  // A car's place in garageCars must equal its vehicle id; reordering the list without changing
  // the ids breaks this.
  for (size_t i = 0; i < gm.garageCars.size(); ++i) {
    ASSERT_TRUE(gm.garageCars[i]);
    EXPECT_EQ(gm.garageCars[i]->get<gx::Vehicle>()->id, static_cast<int>(i));
  }
  auto cars = [&] {
    std::vector<gx::Object*> out;
    for (gx::Object* o : rt().world().findAllWithTag("Car"))
      if (o->get<MobileInputGet>()) out.push_back(o);
    return out;
  };
  const size_t before = cars().size();
  // No order has been placed yet, and 37 and -1 lie just outside the valid indexes 0 to 36.
  gm.SpawnOrderedCar();
  gm.SpawnCar(37);
  gm.SpawnCar(-1);
  run(0.1);
  EXPECT_EQ(cars().size(), before);

  const gx::Transform& me = gm.player->transform();
  const glm::vec3 expected = me.position() + 7.f * gx::math::forward(me.rotation()) + glm::vec3(0.f, 8.f, 0.f);
  gm.currentOrder = [&gm] { gm.OrderLambo(); };
  gm.currentOrder();
  gm.SpawnOrderedCar();
  gx::Object* delivered = nullptr;
  // Searched before any run(), while the car still hangs at its drop point 7 m ahead and 8 m up;
  // once it falls, the 0.01 m match would fail.
  for (gx::Object* o : cars())
    if (glm::distance(o->transform().position(), expected) < 0.01f) delivered = o;
  ASSERT_NE(delivered, nullptr);
  EXPECT_EQ(delivered->name(), "O_Lambo");
  run(2.0);
  EXPECT_LT(delivered->transform().position().y, expected.y - 5.f) << "it drops onto the road";
}

TEST_F(CityDriving, PoliceComeForTheCarWhileThePlayerDrives) {
  ASSERT_TRUE(cmd("tp car nearest").ok);
  run(0.3);
  pressF();
  ASSERT_TRUE(car()["inCar"]);
  GameManager::Instance->WantedLevelUp();
  run(2.0);
  const glm::vec3 at = GameManager::Instance->carToDrive->transform().position();
  int chasing = 0;
  // The tag covers more than officers, so IsPolice narrows it. Destinations are compared, not
  // positions, as two seconds may be too short for them to arrive.
  for (gx::Object* o : rt().world().findAllWithTag("PPL")) {
    const ManAI* m = o->get<ManAI>();
    const gx::NavAgent* agent = o->get<gx::NavAgent>();
    if (m && m->IsPolice && agent && glm::distance(agent->destination(), at) < 5.f) ++chasing;
  }
  EXPECT_GE(chasing, 2) << "the first star's two officers head for the hidden player in his car";
}

TEST_F(CityDriving, ACarTakenAwayWithThePlayerInsideLeavesHimOnFootThere) {
  ASSERT_TRUE(cmd("tp car nearest").ok);
  run(0.3);
  pressF();
  ASSERT_TRUE(car()["inCar"]);
  gx::Object& driven = GameManager::Instance->carToDrive->object();
  // Copied by value, since `driven` must not be used once the car is destroyed.
  const glm::vec3 at = driven.transform().position();
  rt().world().destroy(driven);
  run(0.2);
  EXPECT_FALSE(car()["inCar"]);
  PlayerController& p = *GameManager::Instance->player;
  EXPECT_TRUE(p.object().activeInHierarchy());
  // Leaves room for a step out to the side, which is 2 m when leaving normally.
  EXPECT_LT(glm::distance(p.transform().position(), at), 3.5f);
  EXPECT_TRUE(hud()["FPSControls"]);
}

}  // namespace
