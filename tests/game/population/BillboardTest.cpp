#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/population/BillboardManager.h"
#include "tests/support/SceneTestContext.h"

namespace {

float yawOf(const gx::Object& o) {
  const glm::vec3 f = o.transform().forward();
  return std::atan2(f.x, f.z) * gx::math::kRadToDeg;
}

TEST(Billboards, BoardsInReachTurnToThePlayerAboutTheVerticalOnly) {
  gx::test::SceneTestContext ctx;
  gx::World& w = ctx.world();
  gx::Object& player = w.create("Player");
  player.setTag("Player");
  auto& manager = w.create("BillboardManager").add<BillboardManager>();
  struct Board {
    glm::vec3 at;
    float startYaw;
    float endYaw;  // what it faces after a while
  } boards[] = {
      {{0.f, 20.f, 30.f}, 0.f, 180.f},   // north of the player, high on a roof: turns round to him
      {{-30.f, 10.f, 0.f}, 0.f, 90.f},   // to the west: turns to face east
      {{0.f, 10.f, 60.f}, 0.f, 0.f},     // 60 m away: out of reach, left alone
      {{0.f, 0.f, 0.f}, 35.f, 35.f},     // the player stands on its spot: keeps its heading
  };
  std::vector<gx::Object*> made;
  for (const Board& b : boards) {
    gx::Object& o = w.create("Board");
    o.transform().setPosition(b.at);
    o.transform().setEulerAngles({10.f, b.startYaw, 5.f});
    manager.billboards.emplace_back(o);
    made.push_back(&o);
  }
  ctx.simulate(0.2);
  EXPECT_GT(std::abs(gx::math::wrapAngle(yawOf(*made[0]) - 180.f)), 90.f) << "swings round, not in one jump";
  ctx.simulate(3.0);
  for (size_t i = 0; i < made.size(); ++i) {
    SCOPED_TRACE(i);
    const gx::Object& o = *made[i];
    const float yaw = yawOf(o);
    ASSERT_FALSE(std::isnan(yaw));
    if (i == 2) continue;  // untouched: keeps even its tilt
    EXPECT_NEAR(gx::math::wrapAngle(yaw - boards[i].endYaw), 0.f, 0.5f);
    EXPECT_NEAR(o.transform().up().y, 1.f, 1e-4f) << "leans";
  }
  EXPECT_LT(made[2]->transform().up().y, 0.999f);
}

}  // namespace
