/*
 * Boots the whole game without a window, loads the city through the loading screen and compares
 * the live scene with the plan it was built from. One game, log and temporary folder serve the
 * whole suite, so what a test changes stays changed for those after it. The tests look at the
 * player, the map picture, tags, markers, people and console commands. The last one loads scenes 2
 * and 3 anew, which is why it has to come after the others.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "content/cast/SuitTextures.h"
#include "content/city/CityGeometry.h"
#include "content/cityscene/CityScene.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/hud/CityMap.h"
#include "game/hud/UIManager.h"
#include "game/player/Look.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/population/AIManager.h"
#include "game/population/Culler.h"
#include "game/population/ManAI.h"
#include "game/world/FxManager.h"
#include "game/startup/Loader.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/engine/core/TempFolder.h"
#include "tests/engine/core/TestConfig.h"

namespace gx {
namespace {

// Time is stepped by hand, so loops that count frames measure simulated time: 60 frames are one
// second.
constexpr float kFrame = 1.f / 60.f;

// The whole game, headless, booted to the menu; scenes load the way the menu loads them,
// through the loading screen.
class CitySceneTest : public ::testing::Test {
 protected:
  // Boots for at most 120 frames, two simulated seconds, until scene 1 is current, then loads
  // scene 2 for the tests.
  static void SetUpTestSuite() {
    folder_ = new test::TempFolder();
    log_ = new test::LogCapture();
    game_ = new Game(test::testConfig(folder_->path()), Game::Host::Scripted);
    game_->boot();
    for (int i = 0; i < 120 && rt().scenes().current() != 1; ++i) rt().frame(kFrame);
    ASSERT_EQ(rt().scenes().current(), 1);
    load(2);
  }
  static void TearDownTestSuite() {
    // Deleted in reverse order of creation: the game was configured with the folder's path and
    // runs while the log is being captured, so it goes first.
    delete game_;
    delete log_;
    delete folder_;
  }

  static Runtime& rt() { return game_->runtime(); }
  static World& world() { return rt().world(); }
  static void load(int scene) {
    ASSERT_TRUE(Loader::Instance);
    Loader::Instance->StartLoading(scene, 0);
    // Waits for both signs, the flag cleared and the scene current, for at most 600 frames or ten
    // simulated seconds. When a scene is loaded over itself, current() matches from the start and
    // only IsLoading can hold the wait.
    for (int i = 0; i < 600 && (Loader::Instance->IsLoading || rt().scenes().current() != scene); ++i)
      rt().frame(kFrame);
    ASSERT_EQ(rt().scenes().current(), scene);
    ASSERT_FALSE(Loader::Instance->IsLoading) << "the scene never told the loading screen it started";
    for (int i = 0; i < 30; ++i) rt().frame(kFrame);  // the player settles on the pavement
  }
  // Reads through the scene instance on each call, so after another load it gives the new scene's
  // plan. A reference kept from before must not be used.
  static const CityPlan& plan() { return *CityScene::Instance->plan; }
  static const NavMesh& navMesh() { return *rt().system<NavSystem>()->mesh(); }
  // Needs a "Markers" object in the world, as that lookup is not checked. The group itself may
  // come back null, which callers assert on.
  static Object* markers(const char* group) { return world().find("Markers")->findChild(group); }

  static test::TempFolder* folder_;
  static test::LogCapture* log_;
  static Game* game_;
};
test::TempFolder* CitySceneTest::folder_ = nullptr;
test::LogCapture* CitySceneTest::log_ = nullptr;
Game* CitySceneTest::game_ = nullptr;

TEST_F(CitySceneTest, PlayerStandsOnTheGroundAtTheStart) {
  Object* player = world().findWithTag("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->name(), "Player_FPSController");
  ASSERT_NE(player->get<CharacterMotor>(), nullptr);
  EXPECT_TRUE(player->get<CharacterMotor>()->isGrounded());
  ASSERT_NE(player->findChild("FirstPersonCharacter"), nullptr);
  EXPECT_NE(player->findChild("FirstPersonCharacter")->get<Camera>(), nullptr);

  const glm::vec3 p = player->transform().position(), start = plan().playerStart.position;
  EXPECT_NEAR(p.x, start.x, 0.05f);
  EXPECT_NEAR(p.z, start.z, 0.05f);
  // The position is taken to be 0.85 above the soles. With the player at height 1, the ray starts
  // at 0.15 and reaches down to -1.85.
  const glm::vec3 feet = p - glm::vec3(0.f, 0.85f, 0.f);
  auto hit = physicsWorldOf(rt())->raycast(feet, {0.f, -1.f, 0.f}, 2.f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object->tag(), "Ground");
}

TEST_F(CitySceneTest, TheMapIsAPictureOfThisCitysStreetsBuildingsAndLandmarks) {
  ASSERT_TRUE(CityMap::Instance);
  const CityMap& map = *CityMap::Instance;
  ASSERT_TRUE(map.picture);
  const Image& picture = *map.picture;
  ASSERT_EQ(picture.size().x, picture.size().y);
  ASSERT_TRUE(UIManager::Instance && UIManager::Instance->mapImage && UIManager::Instance->miniMap);
  // Compares pointers: the full map and the minimap must share the one picture, not hold equal
  // copies.
  EXPECT_EQ(UIManager::Instance->mapImage->object().get<UiImage>()->picture, map.picture);
  EXPECT_EQ(UIManager::Instance->miniMap->object().get<UiImage>()->picture, map.picture);
  // Turns a ground point into a pixel. Rows count downwards while z grows upwards on the map,
  // hence 1 - f.y: on ground from 0 to 200 and a picture of 1024, z = 50 gives 0.25 and row 768.
  // Points must lie inside the ground's edges, since the largest x or the smallest z would give an
  // index of 1024, one past the last.
  auto at = [&](glm::vec2 ground) {
    const glm::vec2 f = (ground - map.groundMin) / (map.groundMax - map.groundMin);
    return picture.pixel(static_cast<int>(f.x * static_cast<float>(picture.size().x)),
                         static_cast<int>((1.f - f.y) * static_cast<float>(picture.size().y)));
  };
  // Near-equal channels count as grey, with a little more room for blue, so a slightly bluish
  // asphalt still passes.
  auto grey = [](glm::vec4 c) { return std::abs(c.r - c.g) < 0.06f && std::abs(c.g - c.b) < 0.1f; };
  // Halfway between two junctions, in the middle of a lane.
  const CityPlan::Road& road = plan().roads[1];
  // Fifty units along x from the first junction, clear of the junction itself. The lane's offset
  // then moves the sample off the centre line.
  const float between = plan().junctions[0].centre.x + 50.f;
  const glm::vec4 asphalt = at({between, road.coord + road.lanes[0].offset});
  EXPECT_TRUE(grey(asphalt) && asphalt.r < 0.6f) << "a road is dark grey";
  // Three units in from the corner keeps the sample within the picture.
  const glm::vec4 grass = at(map.groundMin + glm::vec2(3.f));
  EXPECT_GT(grass.g, grass.r + 0.05f) << "the verge outside the ring road is green";
  // The landmark stores an index into plan.buildings, not a building of its own.
  const CityPlan::Building& shop = plan().buildings[static_cast<size_t>(plan().gunShop.building)];
  const glm::vec4 red = at(shop.footprint.centre());
  EXPECT_GT(red.r, red.g + 0.3f) << "the gun shop is red";
  std::set<std::string> names;
  for (const CityMap::Place& p : map.places) names.insert(p.name);
  for (const char* name : {"枪店", "摩天轮", "恐龙", "山顶", "长安街"}) EXPECT_TRUE(names.count(name)) << name;
  EXPECT_NE(world().findAny("Place_枪店"), nullptr) << "and the full map labels it";
}

TEST_F(CitySceneTest, EveryTagTheRulesLookForIsThere) {
  // Lower bounds and not exact counts, so a scene may hold more of a kind without breaking the
  // test.
  const struct {
    const char* tag;
    size_t atLeast;
  } cases[] = {{"Ground", 2}, {"Inter", 3},  {"WPN", 4},    {"Ammo", 1},  {"Nade", 1},  {"Propt", 3},
               {"Save", 2},   {"Money", 10}, {"Fence", 40}, {"HDoor", 3}, {"Phzx", 10}, {"Act", 2},
               {"Tv", 1},     {"CarNav", 8}, {"Target", 2}, {"Player", 1}};
  for (const auto& c : cases) EXPECT_GE(world().findAllWithTag(c.tag).size(), c.atLeast) << c.tag;
  // Reads the scene's own report through the console state and holds it against the plan.
  const nlohmann::json state = rt().console().state()["city"];
  EXPECT_EQ(state["buildings"], static_cast<int>(plan().buildings.size()));
  EXPECT_GE(state["landmarks"].get<int>(), 10);
  EXPECT_EQ(state["navReady"], true);
}

TEST_F(CitySceneTest, TrafficMarkersFollowTheRouteOnTheRoad) {
  Object* route = markers("CarTargets");
  ASSERT_NE(route, nullptr);
  ASSERT_EQ(route->childCount(), plan().carTargets.size());
  for (size_t k = 0; k < route->childCount(); ++k) {
    Object& m = *route->child(k);
    // The child's place in the group, the number in its name and the index in the plan's route
    // must agree, or traffic would visit the points out of order.
    EXPECT_EQ(m.name(), "CarNav_" + std::to_string(k));
    EXPECT_EQ(m.tag(), "CarNav");
    EXPECT_LT(glm::distance(m.transform().position(), plan().carTargets[k]), 1e-3f) << k;
    const auto area = navMesh().areaAt(m.transform().position());
    EXPECT_TRUE(area == NavArea::Road || area == NavArea::Crossing) << "marker " << k;
  }
}

TEST_F(CitySceneTest, PeopleHaveTheirViewBoxAndWearTheCitysSuitsAndTrafficHasItsRoute) {
  ASSERT_TRUE(AIManager::Instance && FxManager::Instance);
  EXPECT_EQ(AIManager::Instance->carTargets, plan().carTargets);
  const auto& suits = SuitTextures::all();
  EXPECT_EQ(FxManager::Instance->clotheTextures, suits);
  // A set of image addresses, so two people in the same suit count once.
  std::set<const Image*> worn;
  for (const auto& ref : AIManager::Instance->alivePeople) {
    Object& person = *ref;
    Object* hips = person.findChild("Hips");
    const Culler* culler = person.findChild("Body")->get<Culler>();
    ASSERT_TRUE(hips && culler);
    // The AI and the culler must refer to the same hips object that is found by name under the
    // person.
    EXPECT_EQ(person.get<ManAI>()->rig.get(), hips);
    EXPECT_EQ(culler->root.get(), hips);
    const Image* suit = hips->findChild("Spine")->get<MeshRenderer>()->material->mainTexture().get();
    // Looks for the very image from the shared list; a separate copy with the same pixels would
    // fail.
    EXPECT_TRUE(std::any_of(suits.begin(), suits.end(), [suit](const auto& s) { return s.get() == suit; }));
    worn.insert(suit);
  }
  EXPECT_GT(worn.size(), 3u) << "a crowd dresses differently";
  // The officer's gear hangs in its hand, out of reach of a look among its children.
  const ManAI& officer = *AIManager::Instance->popo->get<ManAI>();
  // Checked through the AI's own references, because a search among the officer's children would
  // not reach the gear.
  ASSERT_TRUE(officer.bat && officer.pistol && officer.muzzle);
  EXPECT_EQ(officer.bat->name(), "Bat");
  EXPECT_EQ(officer.pistol->name(), "Pistol");
  EXPECT_EQ(officer.muzzle->parent(), officer.pistol.get());
}

TEST_F(CitySceneTest, WalkersGetBetweenTargetsOnPavementsAndCrossings) {
  Object* targets = markers("ManTargets");
  ASSERT_NE(targets, nullptr);
  ASSERT_GE(targets->childCount(), 2u);
  const glm::vec3 from = targets->child(0)->transform().position();
  // At least two children were asserted above, so this is a different marker from the first and
  // the index cannot wrap.
  const glm::vec3 to = targets->child(targets->childCount() - 1)->transform().position();
  EXPECT_TRUE(navMesh().findPath(from, to, CityGeometry::kWalkerAreas).found);
  // Loading the scene must leave the baked mesh on disk under the plan's seed; the reload test
  // depends on such a file.
  EXPECT_TRUE(std::filesystem::exists(rt().data().file("city-" + std::to_string(plan().seed) + ".navmesh")));
}

TEST_F(CitySceneTest, TeleportMovesThePlayerAndRefusesNonsense) {
  Object& player = *world().findWithTag("Player");
  // The numbers are x, y, z, then yaw for the body and pitch for the camera. No frame runs before
  // the checks, so gravity has not moved the player and exact equality holds.
  EXPECT_TRUE(rt().console().execute("teleport 10 5 -20 90 30").ok);
  EXPECT_EQ(player.transform().position(), glm::vec3(10.f, 5.f, -20.f));
  EXPECT_NEAR(player.transform().eulerAngles().y, 90.f, 1e-3f);
  EXPECT_NEAR(player.findChild("FirstPersonCharacter")->transform().localEulerAngles().x, 30.f, 1e-3f);
  // A word in place of a number, too few numbers and too many. None of them may move the player,
  // which the check after the loop confirms.
  for (const char* bad : {"teleport 10 five 3", "teleport 1 2", "teleport 1 2 3 4 5 6"})
    EXPECT_FALSE(rt().console().execute(bad).ok) << bad;
  EXPECT_EQ(player.transform().position(), glm::vec3(10.f, 5.f, -20.f));

  // A first-person look that drives the view keeps the new heading instead of turning back.
  Object& eyes = *player.findChild("FirstPersonCharacter");
  if (!eyes.get<Look>()) eyes.add<Look>();
  // Lets the look run once before the next teleport, so that it already holds the old heading when
  // the new one arrives.
  rt().frame(1.f / 60.f);
  EXPECT_TRUE(rt().console().execute("teleport 10 5 -20 45 10").ok);
  // Ten frames give the look time to write its angles to the view; an old heading of 90 would show
  // up here in place of 45.
  for (int i = 0; i < 10; ++i) rt().frame(1.f / 60.f);
  EXPECT_NEAR(player.transform().eulerAngles().y, 45.f, 0.5f);
  EXPECT_NEAR(eyes.transform().localEulerAngles().x, 10.f, 0.5f);
}

// Runs after the tests above: it replaces the scene they look at.
TEST_F(CitySceneTest, ZLoadingAgainUsesTheNavCacheAndDeerModeHasADeer) {
  // The temporary folder was new, so the first load had no cached mesh to read and had to bake
  // exactly once.
  const int baked = log_->count("info", "nav mesh baked");
  EXPECT_EQ(baked, 1);
  load(2);
  // The count covers the whole suite, so an unchanged number means that the reload did not bake.
  EXPECT_EQ(log_->count("info", "nav mesh baked"), baked) << "the second load baked instead of using the cache";
  EXPECT_TRUE(CityScene::Instance->navReady);

  load(3);
  Object* player = world().findWithTag("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(CityScene::Instance->deerMode);
  EXPECT_NE(player->findChild("Deer"), nullptr);
  // In deer mode the camera is drawn back to a negative local z.
  EXPECT_LT(player->findChild("FirstPersonCharacter")->transform().localPosition().z, 0.f);
  // The plan's seed must differ from the runtime's own random seed.
  EXPECT_NE(CityScene::Instance->plan->seed, rt().random().seed()) << "deer mode roams a city of its own";
}

}  // namespace
}  // namespace gx
