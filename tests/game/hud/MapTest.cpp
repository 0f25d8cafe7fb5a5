/*
 * Plays the full map, the world waypoint and the mini map inside a small on-foot game and checks
 * what the player would see. Each test builds its own OnFootFixture, places the player by console
 * command, acts by call or touch, runs frames so the HUD catches up, then reads the HUD, the
 * GameManager and the clock. Positions pass through three spaces: world metres on x and z, map
 * points, which are those metres times kMapScale, and screen pixels.
 */
#include <gtest/gtest.h>

#include <string>

#include <glm/geometric.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/PlayRecord.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/hud/MapView.h"
#include "game/vehicles/MobileInputGet.h"
#include "game/hud/Mission.h"
#include "tests/support/OnFootFixture.h"

namespace {

using gx::test::OnFootFixture;

MapView& view(OnFootFixture& f) { return *f.ui().object().get<MapView>(); }
GameManager& director() { return *GameManager::Instance; }

// A clip counts when its name contains the given text. The list is not reset between steps, so
// later checks expect a running total.
int plays(OnFootFixture& f, const std::string& clip) {
  int n = 0;
  for (const gx::PlayRecord& p : f.rt().system<gx::AudioSystem>()->plays()) n += p.clip.find(clip) != std::string::npos;
  return n;
}

void openMap(OnFootFixture& f) {
  // The first start's tutorial lies over everything.
  f.ui().Tutorial->setActive(false);
  f.ui().OpenMap(true);
  f.ctx.frames(1);
}

// Screen pixels of a map point on the open map.
glm::vec2 screenOf(OnFootFixture& f, glm::vec2 map) { return view(f).screenOf(map); }

TEST(Map, OpensAtZoomEightOnThePlayerWhateverWasUsedLastAndStopsTime) {
  OnFootFixture f;
  f.ui().Mission->get<Mission>()->MissionIndex = 1;
  f.ctx.console("tp 50 0.95 -20");
  f.player().transform().setEulerAngles({0.f, 90.f, 0.f});
  openMap(f);
  EXPECT_EQ(f.rt().time().timeScale(), 0.f);
  EXPECT_EQ(f.ui().Mission->get<Mission>()->MissionIndex, 2) << "opening the map was the tutorial's step";
  // Zoom and pan are spoilt before closing; without this, a map that merely kept its last view
  // would pass the checks on the second opening.
  f.ui().mapZSlider->setValue(20.f);
  view(f).panBy({300.f, 100.f});
  f.ui().OpenMap(false);
  EXPECT_EQ(f.rt().time().timeScale(), 1.f);

  openMap(f);
  EXPECT_FLOAT_EQ(view(f).zoom(), 8.f);
  EXPECT_FLOAT_EQ(f.ui().mapZSlider->value(), 8.f);
  // World x and z become the map's x and y. With a scale of 0.428 the player at (50, -20) is map
  // point (21.4, -8.56), and the pan at zoom 8 is the opposite, (-171.2, 68.48): the map slides
  // the other way to bring the player to the middle.
  const glm::vec2 p = f.player().transform().position().x * glm::vec2(1.f, 0.f) +
                      f.player().transform().position().z * glm::vec2(0.f, 1.f);
  EXPECT_LT(glm::distance(view(f).pan(), -p * MapView::kMapScale * 8.f), 0.01f);
  EXPECT_LT(glm::distance(f.ui().mapPlayerPos->anchoredPosition(), p * MapView::kMapScale), 0.01f);
  // Yaw grows clockwise seen from above, the icon's z angle counterclockwise, so a yaw of 90 is a
  // z of -90. Adding 90 and wrapping at 360 gives 0 whether the angle is reported as -90 or 270.
  EXPECT_NEAR(gx::math::repeat(f.ui().mapPlayerPos->transform().localEulerAngles().z + 90.f, 360.f), 0.f, 0.1f)
      << "the icon turns east";
  // The player stands in the middle of the view.
  const glm::vec2 mid = f.ui().Map->get<gx::RectTransform>()->localToScreen({0.f, 0.f});
  EXPECT_LT(glm::distance(screenOf(f, p * MapView::kMapScale), mid), 1.f);
}

TEST(Map, ATapSetsTheWaypointWhereTheTappingFingerLiftedAndADragDoesNot) {
  OnFootFixture f;
  // About 14 m from both waypoints set below, (100, -200) and (80, -180), so neither is reached
  // the moment it is placed.
  f.ctx.console("tp 90 0.95 -190");
  openMap(f);
  EXPECT_FALSE(f.ctx.console("map tap 0 600").ok) << "a map point off the screen cannot be touched";
  // A finger resting on the map's title bar is not the one that tapped.
  const auto* bar = f.world().findAny("MapTitle")->get<gx::RectTransform>();
  f.rt().input().touchDown(7, bar->localToScreen({0.f, 0.f}));
  f.ctx.frames(1);
  ASSERT_TRUE(f.ctx.console("map tap 42.8 -85.6").ok);
  f.ctx.frames(2);

  ASSERT_TRUE(director().ShowMarker);
  const glm::vec3 w = director().worldMarker->transform().position();
  // A map point divided by the scale gives metres: 42.8 / 0.428 = 100 and -85.6 / 0.428 = -200.
  EXPECT_NEAR(w.x, 100.f, 0.2f);
  EXPECT_NEAR(w.z, -200.f, 0.2f);
  EXPECT_TRUE(director().worldArrow->activeSelf());
  EXPECT_TRUE(f.ui().marker->object().activeSelf());
  EXPECT_EQ(plays(f, "blip"), 1);
  f.rt().input().touchUp(7);
  f.ctx.frames(1);

  // A drag pans the map and sets nothing; a tap's small wobble still counts as a tap.
  const glm::vec2 pan = view(f).pan();
  const glm::vec2 from = screenOf(f, {40.f, -80.f});
  f.ctx.swipe(3, from, {80.f, 40.f});
  EXPECT_NEAR(director().worldMarker->transform().position().x, 100.f, 0.2f) << "the waypoint stayed";
  EXPECT_GT(glm::distance(view(f).pan(), pan), 10.f) << "the map moved with the finger";
  // This map point is world (80, -180). The wobble of 3 by -2 pixels shifts the place where the
  // finger lifts, hence the 1.5 m allowed below.
  const glm::vec2 at = screenOf(f, {34.24f, -77.04f});
  f.ctx.swipe(3, at, {3.f, -2.f});
  // Where it lifted, a metre or so from where it went down.
  EXPECT_NEAR(director().worldMarker->transform().position().x, 80.f, 1.5f);
  EXPECT_NEAR(director().worldMarker->transform().position().z, -180.f, 1.5f);
  EXPECT_EQ(plays(f, "blip"), 2) << "a new waypoint moves the old one";

  EXPECT_FALSE(f.ctx.console("map tap 1").ok);
  f.ui().OpenMap(false);
  EXPECT_FALSE(f.ctx.console("map tap 0 0").ok) << "only on an open map";
}

TEST(Map, APinchZoomsAboutTheFingersAndTheViewStaysOverTheCity) {
  OnFootFixture f;
  openMap(f);
  const glm::vec2 centre = screenOf(f, {20.f, 20.f});
  f.rt().input().touchDown(1, centre - glm::vec2(50.f, 0.f));
  f.rt().input().touchDown(2, centre + glm::vec2(50.f, 0.f));
  f.ctx.frames(1);
  // One finger moves per frame, so the gap goes 100, 150, 200 pixels and the midpoint drifts 25
  // pixels left before it returns. The map point between the fingers has to come through that
  // detour.
  f.rt().input().touchMove(1, centre - glm::vec2(100.f, 0.f));
  f.ctx.frames(1);
  f.rt().input().touchMove(2, centre + glm::vec2(100.f, 0.f));
  f.ctx.frames(1);
  f.rt().input().touchUp(1);
  f.rt().input().touchUp(2);
  f.ctx.frames(1);
  EXPECT_NEAR(view(f).zoom(), 8.f * 2.f, 0.5f) << "the fingers spread to twice as far apart";
  EXPECT_LT(glm::distance(screenOf(f, {20.f, 20.f}), centre), 3.f) << "the point between them stayed";
  EXPECT_FALSE(director().ShowMarker) << "a pinch sets no waypoint";

  // A positive pan moves the map right and up and so brings lower x and z into view. The amount is
  // far beyond the city, so the limit decides: its corner (-320, -320) is map point (-136.96,
  // -136.96).
  view(f).panBy({1e6f, 1e6f});
  f.ctx.frames(1);
  const glm::vec2 mid = f.ui().Map->get<gx::RectTransform>()->localToScreen({0.f, 0.f});
  EXPECT_LT(glm::distance(screenOf(f, glm::vec2(-320.f) * MapView::kMapScale), mid), 2.f)
      << "dragged far away, the view stops at the city's corner";
}

TEST(Map, ClosingTheMapLeavesAPausedGamePausedAndSlowMotionSlow) {
  OnFootFixture f;
  f.ui().PauseGame();
  openMap(f);
  f.ui().OpenMap(false);
  EXPECT_EQ(f.rt().time().timeScale(), 0.f) << "the pause menu still holds the game";
  // PauseGame works as a switch: this second call lifts the pause, so slow motion starts in a
  // running game.
  f.ui().PauseGame();
  FxManager::Instance->SLowMo(0.33f);
  openMap(f);
  f.ui().OpenMap(false);
  EXPECT_FLOAT_EQ(f.rt().time().timeScale(), 0.33f);
}

TEST(Waypoint, ReachingItOnFootClearsIconArrowAndPillarWithASound) {
  OnFootFixture f;
  director().worldMarker->transform().setPosition({10.f, 0.f, 10.f});
  director().ActivateMarker(true);
  f.ui().marker->object().setActive(true);
  f.ctx.frames(2);
  f.ctx.console("tp 10 0.95 10");
  // The player stands on the spot for 0.2 s, so a count of exactly one shows that the sound is not
  // repeated.
  f.ctx.simulate(0.2);
  EXPECT_FALSE(director().ShowMarker);
  EXPECT_FALSE(director().worldArrow->activeSelf());
  EXPECT_FALSE(director().worldMarker->activeSelf());
  EXPECT_FALSE(f.ui().marker->object().activeSelf());
  EXPECT_EQ(plays(f, "dun"), 1);
}

TEST(Waypoint, TheArrowFloatsAheadOfThePlayerOrTheDrivingCameraAndPointsAtIt) {
  OnFootFixture f;
  director().worldMarker->transform().setPosition({0.f, 0.f, 60.f});
  director().ActivateMarker(true);
  f.ctx.console("face 0 1.65 60");
  f.ctx.frames(1);
  const glm::vec3 p = f.player().transform().position();
  const glm::vec3 arrow = director().worldArrow->transform().position();
  EXPECT_LT(glm::distance(arrow, p + glm::vec3(0.f, 1.75f, 4.f)), 0.05f) << "looking level: 1.75 m up, 4 m ahead";
  const glm::vec3 aim = glm::normalize(glm::vec3(0.f, 0.f, 60.f) - arrow);
  EXPECT_GT(glm::dot(director().worldArrow->transform().forward(), aim), 0.999f);

  // Right on the waypoint the arrow keeps the way it pointed.
  const glm::vec3 before = director().worldArrow->transform().forward();
  // The vector from arrow to waypoint is now zero and has no direction; normalising it would give
  // NaN, so the last forward must stay.
  director().worldMarker->transform().setPosition(arrow);
  f.ctx.frames(1);
  EXPECT_GT(glm::dot(director().worldArrow->transform().forward(), before), 0.999f);

  director().worldMarker->transform().setPosition({0.f, 0.f, 60.f});
  gx::Object& car = f.world().create("Car");
  car.transform().setPosition({0.f, 0.5f, 20.f});
  // Together with InTheCar this puts the game in driving, where the arrow is placed from the
  // camera, 1.2 m up and 9 m along its view, instead of from the player.
  director().carToDrive = car.add<MobileInputGet>();
  director().InTheCar = true;
  f.ctx.frames(1);
  const gx::Transform& cam = f.look().transform();
  EXPECT_LT(glm::distance(director().worldArrow->transform().position(),
                          cam.position() + glm::vec3(0.f, 1.2f, 0.f) + cam.forward() * 9.f),
            0.05f);
  // Driven onto the pillar, the car has reached it.
  director().worldMarker->transform().setPosition(f.player().transform().position() + glm::vec3(3.f, 0.f, 0.f));
  f.ctx.frames(1);
  EXPECT_FALSE(director().ShowMarker);
  EXPECT_EQ(plays(f, "dun"), 1);
}

TEST(MiniMap, FollowsAndTurnsWithThePlayerAndPinsAFarWaypointToItsEdge) {
  OnFootFixture f;
  f.ctx.console("tp 30 0.95 -40");
  f.ctx.console("face 530 1.65 -40");
  f.ctx.frames(1);
  EXPECT_LT(glm::distance(f.ui().miniMap->anchoredPosition(), glm::vec2(-30.f, 40.f) * MapView::kMiniMapScale), 0.01f);
  // Facing east, the anchor turns 90 degrees counterclockwise, which brings east, the map's +x, to
  // the top.
  EXPECT_NEAR(f.ui().miniMapRotAnchor->transform().localEulerAngles().z, 90.f, 0.1f);
  // A waypoint 500 m east: facing east it waits at the top edge of the frame.
  director().worldMarker->transform().setPosition({530.f, 0.f, -40.f});
  director().ActivateMarker(true);
  f.ctx.frames(2);
  const auto* pin = f.world().findAny("MiniMapMarker")->get<gx::RectTransform>();
  const auto* frame = f.world().findAny("MiniMapFrame")->get<gx::RectTransform>();
  // Measured in screen pixels, the offset already includes the map's turn: x near 0 with y above 0
  // means straight up from the frame's origin.
  const glm::vec2 onScreen = pin->localToScreen({0.f, 0.f}) - frame->localToScreen({0.f, 0.f});
  EXPECT_NEAR(onScreen.x, 0.f, 1.f);
  EXPECT_GT(onScreen.y, 0.f);
  EXPECT_LT(onScreen.y, frame->localToScreen({0.f, 150.f}).y - frame->localToScreen({0.f, 0.f}).y);
}

TEST(MiniMap, ATapOnItOpensTheFullMap) {
  OnFootFixture f;
  f.ui().Tutorial->setActive(false);
  ASSERT_TRUE(f.ctx.console("button MiniMapFrame click").ok);
  f.ctx.frames(2);
  EXPECT_TRUE(UIManager::shown(f.ui().Map));
  EXPECT_EQ(f.rt().time().timeScale(), 0.f);
  // One more frame lays the map out before its close button can be found.
  f.ctx.frames(1);
  ASSERT_TRUE(f.ctx.console("button MapClose click").ok);
  f.ctx.frames(2);
  EXPECT_FALSE(UIManager::shown(f.ui().Map));
  EXPECT_EQ(f.rt().time().timeScale(), 1.f);
}

}  // namespace
