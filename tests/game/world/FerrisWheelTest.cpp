/*
 * Tests the Ferris wheel in a small scene built by wheel(): cabins stay level, the platform offers
 * a ride, and the lowest cabin takes the player. During a ride the camera in the cabin is on while
 * the player and his controls are off, and getting off swaps them back. Rides are started by
 * tapping the buttons or by calling RideFerrisWheel directly, with a few frames run before the
 * result is read.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "content/onfoot/MissionScene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/hud/MissionCommands.h"
#include "game/world/FerrisGate.h"
#include "game/world/FerrisWheel.h"
#include "tests/support/OnFootFixture.h"

namespace {

using gx::test::OnFootFixture;

// Holds references into the fixture's world, so it must not outlive the fixture.
struct Wheel {
  FerrisWheel& wheel;
  gx::Object& rim;
  gx::Object& cam;
};

// A wheel of four cabins turning in the x-y plane twenty metres ahead, its ride camera in
// the cabin at the top, and its platform under the player's feet.
Wheel wheel(OnFootFixture& f) {
  gx::Object& root = f.world().create("FerrisWheel");
  auto& w = root.add<FerrisWheel>();
  gx::Object& rim = f.world().create("Wheel", &root);
  rim.transform().setPosition({0.f, 8.f, 20.f});
  for (int i = 0; i < 4; ++i) {
    // Starts at 90 degrees and adds 90 for each seat: seat 0 is at (0, 6), seat 1 at (-6, 0), seat
    // 2 at (0, -6) and seat 3 at (6, 0) from the hub. With the hub at height 8 the lowest cabin is
    // at 2.
    const float a = glm::half_pi<float>() * static_cast<float>(i + 1);
    gx::Object& seat = f.world().create("Seat_" + std::to_string(i), &rim);
    seat.transform().setLocalPosition({std::cos(a) * 6.f, std::sin(a) * 6.f, 0.f});
    w.seats.emplace_back(seat);
  }
  // The camera starts under the top seat, so a ride from the bottom has to move it to another
  // parent.
  gx::Object& cam = f.world().create("FerrisWheelCam", w.seats[0].get());
  cam.add<gx::Camera>();
  cam.setActive(false);
  gx::Object& gate = f.world().create("FerrisGate", &root);
  gate.transform().setPosition({0.f, 1.f, 0.f});
  auto& box = gate.add<gx::BoxCollider>();
  box.setSize({6.f, 3.f, 6.f});
  box.setIsTrigger(true);
  gate.add<FerrisGate>();
  MissionScene::furnish(f.world());
  MissionCommands::registerAll(f.rt());
  f.ui().Tutorial->setActive(false);
  // The only time that passes before a test looks: the platform must have noticed the player
  // within these two frames.
  f.ctx.frames(2);
  return {w, rim, cam};
}

TEST(FerrisWheel, TheCabinsHangLevelWhileTheRimTurns) {
  OnFootFixture f;
  Wheel w = wheel(f);
  const glm::vec3 before = w.wheel.seats[1]->transform().position();
  f.ctx.simulate(5.0);
  EXPECT_GT(std::abs(w.rim.transform().localEulerAngles().z), 10.f) << "the spinners turn the rim";
  // The cabin has to have travelled, or the level check below would prove nothing.
  EXPECT_GT(glm::distance(w.wheel.seats[1]->transform().position(), before), 1.f);
  for (const auto& seat : w.wheel.seats) {
    const glm::quat q = seat->transform().rotation();
    // The w of a unit quaternion is the cosine of half the angle, so 1 means no turn; the sign is
    // dropped because q and -q are the same turn. A tilt of 10 degrees would give about 0.996 and
    // fail.
    EXPECT_NEAR(std::abs(q.w), 1.f, 1e-4f) << seat->name() << " tilts with the rim";
  }
}

TEST(FerrisWheel, ThePlatformOffersTheRideTheLowestCabinTakesThePlayerAndLetsHimOff) {
  OnFootFixture f;
  Wheel w = wheel(f);
  ASSERT_TRUE(UIManager::shown(f.ui().FPSControls));
  ASSERT_NE(f.world().findAny("ferrisRideBtn"), nullptr);
  EXPECT_TRUE(f.world().findAny("ferrisRideBtn")->activeInHierarchy()) << "standing on the platform offers the ride";
  EXPECT_FALSE(f.world().findAny("ferrisLeaveBtn")->activeInHierarchy());

  ASSERT_TRUE(f.ctx.console("ui tap ferrisRideBtn").ok);
  f.ctx.frames(3);
  EXPECT_TRUE(w.cam.activeSelf());
  EXPECT_FALSE(f.player().object().activeSelf());
  EXPECT_FALSE(UIManager::shown(f.ui().FPSControls));
  EXPECT_FALSE(f.world().findAny("ferrisRideBtn")->activeInHierarchy());
  EXPECT_TRUE(f.world().findAny("ferrisLeaveBtn")->activeInHierarchy());
  // The cabins started at the top, left, bottom and right: the bottom one is the third.
  nlohmann::json ferris = f.rt().console().state()["ferris"];
  EXPECT_EQ(ferris["riding"], true);
  EXPECT_EQ(ferris["seat"], 2);
  EXPECT_EQ(w.cam.parent(), w.wheel.seats[2].get());
  const glm::vec3 boarded = w.cam.transform().position();
  // The bottom cabin hangs at 8 - 6 = 2 metres, so the camera must be near that height.
  EXPECT_LT(boarded.y, 3.f);
  f.ctx.simulate(8.0);
  EXPECT_GT(w.cam.transform().position().y, boarded.y + 0.5f) << "the view rises with the cabin";

  ASSERT_TRUE(f.ctx.console("ui tap ferrisLeaveBtn").ok);
  f.ctx.simulate(0.2);
  EXPECT_FALSE(w.cam.activeSelf());
  EXPECT_TRUE(f.player().object().activeSelf());
  EXPECT_TRUE(UIManager::shown(f.ui().FPSControls));
  EXPECT_TRUE(f.world().findAny("ferrisRideBtn")->activeInHierarchy()) << "still on the platform";
  EXPECT_EQ(f.rt().console().state()["ferris"]["riding"], false);
}

TEST(FerrisWheel, NoRideWhileDrivingAndAskingTwiceChangesNothing) {
  OnFootFixture f;
  Wheel w = wheel(f);
  GameManager& gm = *GameManager::Instance;
  // Set by hand: the refusal depends on this flag, and no car is needed.
  gm.InTheCar = true;
  gm.RideFerrisWheel(true);
  EXPECT_FALSE(w.cam.activeSelf());
  EXPECT_TRUE(f.player().object().activeSelf());
  EXPECT_EQ(f.ui().actionText->text, "先下车，才能坐摩天轮");

  gm.InTheCar = false;
  gm.RideFerrisWheel(false);
  f.ctx.frames(1);
  EXPECT_TRUE(f.player().object().activeSelf()) << "getting off a ride never taken does nothing";
  gm.RideFerrisWheel(true);
  // The second request comes during the ride. A single request to get off must still bring back
  // both the player and his controls.
  gm.RideFerrisWheel(true);
  f.ctx.frames(1);
  EXPECT_TRUE(w.cam.activeSelf());
  gm.RideFerrisWheel(false);
  f.ctx.frames(1);
  EXPECT_TRUE(f.player().object().activeSelf());
  EXPECT_TRUE(UIManager::shown(f.ui().FPSControls));
}

}  // namespace
