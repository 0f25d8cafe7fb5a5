/*
 * Checks when cars that cull themselves are switched on and off as the player turns, walks or owns
 * the car. Kerb builds a headless scene, and a test places its cars there and then runs frames,
 * because a car's proxy cube does not exist until time has passed. After that the test moves the
 * player and reads activeSelf on the car, and InView or IsCart on the proxy, which is found by the
 * car's name. The proxy can be read even while its car is off.
 */
#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystems.h"
#include "engine/vehicle/Vehicle.h"
#include "game/director/GameManager.h"
#include "game/population/AIManager.h"
#include "game/population/CarCuller.h"
#include "game/population/SelfCulling.h"
#include "game/vehicles/MobileInputGet.h"
#include "tests/support/SceneTestContext.h"

namespace {

// The player's eye at the origin looking north, headless, over a street where cars that
// cull themselves are parked; the director holds the proxy template as the city's does.
struct Kerb {
  Kerb() {
    gx::addRenderer(ctx.rt());
    gx::World& w = ctx.world();
    player = &w.create("Player");
    player->setTag("Player");
    eye = &w.create("Eye", player);
    eye->add<gx::Camera>().farClip = 1000.f;
    w.promised().promise<AIManager, GameManager>();
    gx::Object& managers = w.create("Managers");
    ai = &managers.add<AIManager>();
    gm = &managers.add<GameManager>();
    gx::Object& cube = w.createTemplate("CullerCube");
    auto& box = cube.add<gx::MeshRenderer>(gx::Mesh::box(glm::vec3(2.f, 2.f, 5.f)), nullptr);
    // The box is not drawn, yet the proxies are still expected to report InView.
    box.drawn = false;
    cube.add<CarCuller>();
    gm->cullerCube = cube;
  }

  gx::Object& car(glm::vec3 at, int garageId = 0) {
    // The counter keeps each name unique. Proxies are looked up by car name, so two cars sharing
    // one could be mistaken for each other.
    gx::Object& c = ctx.world().create("Parked" + std::to_string(++made));
    c.transform().setPosition(at);
    c.add<gx::MeshRenderer>(gx::Mesh::box(glm::vec3(2.f, 1.5f, 4.5f)), nullptr);
    auto& v = c.add<gx::Vehicle>();
    v.culling = true;
    v.id = garageId;
    c.add<SelfCulling>();
    return c;
  }

  // Turning the player turns the view as well, since the eye is its child. Yaw 0 faces +z and 180
  // faces -z.
  void look(float yaw) { player->transform().setEulerAngles({0.f, yaw, 0.f}); }
  void walkTo(glm::vec3 at) { player->transform().setPosition(at); }

  gx::test::SceneTestContext ctx;
  gx::Object* player = nullptr;
  gx::Object* eye = nullptr;
  AIManager* ai = nullptr;
  GameManager* gm = nullptr;
  int made = 0;
};

// Run frames before calling this, because the car must already have its proxy.
const CarCuller& proxyOf(gx::World& w, const gx::Object& car) {
  const gx::Object* proxy = w.find(car.name() + "'s Cube");
  EXPECT_NE(proxy, nullptr);
  return *proxy->get<CarCuller>();
}

TEST(CarCuller, ACarIsOnOnlyWhileNearAndSeen) {
  Kerb kerb;
  gx::Object& near = kerb.car({0.f, 0.f, 90.f});
  gx::Object& far = kerb.car({0.f, 0.f, 100.f});
  gx::Object& behind = kerb.car({0.f, 0.f, -20.f});
  kerb.ctx.simulate(0.5);
  EXPECT_TRUE(near.activeSelf()) << "seen 90 m away, inside the 100 m the cars keep";
  EXPECT_FALSE(far.activeSelf()) << "seen, but 100 m away";
  EXPECT_FALSE(behind.activeSelf()) << "close, but unseen";
  EXPECT_TRUE(proxyOf(kerb.ctx.world(), near).InView);
  EXPECT_TRUE(proxyOf(kerb.ctx.world(), far).InView) << "a switched-off car still reports being seen";

  kerb.look(180.f);
  kerb.ctx.frames(2);
  EXPECT_FALSE(near.activeSelf()) << "looking away switches it off at once";
  EXPECT_TRUE(behind.activeSelf());

  kerb.walkTo({0.f, 0.f, -150.f});
  kerb.ctx.simulate(0.3);
  EXPECT_FALSE(behind.activeSelf()) << "left behind, out of range, though still in view";
}

TEST(CarCuller, TheCartNearbyAndThePlayersOwnCarStayOnUnseen) {
  Kerb kerb;
  gx::Object& cart = kerb.car({0.f, 0.f, 20.f}, CarCuller::kCartGarageId);
  gx::Object& farCart = kerb.car({5.f, 0.f, 40.f}, CarCuller::kCartGarageId);
  gx::Object& mine = kerb.car({-5.f, 0.f, 20.f});
  // Being the director's carToDrive is what marks this car as the player's own; it has no garage
  // id to set it apart.
  kerb.gm->carToDrive = mine.add<MobileInputGet>();
  kerb.ctx.simulate(0.5);
  // All three start seen and on, so whatever goes off later does so because of the turn.
  ASSERT_TRUE(cart.activeSelf() && farCart.activeSelf() && mine.activeSelf());
  EXPECT_TRUE(proxyOf(kerb.ctx.world(), cart).IsCart);
  EXPECT_FALSE(proxyOf(kerb.ctx.world(), mine).IsCart);

  kerb.look(180.f);
  kerb.ctx.simulate(0.5);
  EXPECT_TRUE(cart.activeSelf()) << "a cart within 25 m stays";
  EXPECT_FALSE(farCart.activeSelf()) << "a cart 40 m away goes like any car";
  EXPECT_TRUE(mine.activeSelf()) << "the player's own car is never switched off";
  // From here the car at z 20 is some 320 m away as well as unseen, so neither range nor view may
  // switch it off.
  kerb.walkTo({0.f, 0.f, -300.f});
  kerb.ctx.simulate(0.5);
  EXPECT_TRUE(mine.activeSelf());
}

TEST(CarCuller, ACarWithoutTheFlagOrAGoneCarHasNoProxy) {
  Kerb kerb;
  gx::Object& plain = kerb.car({0.f, 0.f, 20.f});
  plain.get<gx::Vehicle>()->culling = false;
  gx::Object& doomed = kerb.car({3.f, 0.f, 20.f});
  kerb.ctx.simulate(0.3);
  EXPECT_EQ(kerb.ctx.world().find(plain.name() + "'s Cube"), nullptr);
  // The name is copied now because doomed cannot be read once it is destroyed.
  const std::string proxy = doomed.name() + "'s Cube";
  ASSERT_NE(kerb.ctx.world().find(proxy), nullptr);
  kerb.ctx.world().destroy(doomed);
  kerb.ctx.simulate(0.3);
  EXPECT_EQ(kerb.ctx.world().find(proxy), nullptr) << "a proxy outlives its car";
}

}  // namespace
