/*
 * Joins the real car, the physics and the stunt detector: the car accelerates from rest into a
 * ramp or a wall, and the test watches for the matching text. Afterwards it lets go of the pedal
 * and checks that only the jump has paid and that the text has cleared.
 */
#include <gtest/gtest.h>
#include <string>

#include "engine/core/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/vehicle/StuntDetector.h"
#include "tests/engine/vehicle/DrivingFixture.h"

namespace {

using StuntDriving = gx::test::DrivingFixture;

// A fixed block in the car's path. A negative pitch raises its far end, making a ramp for a car
// driving along +z.
void solid(gx::World& world, glm::vec3 at, glm::vec3 size, float pitch) {
  gx::Object& o = world.create("Block");
  o.transform().setPosition(at);
  o.transform().setEulerAngles({pitch, 0.f, 0.f});
  o.add<gx::BoxCollider>().setSize(size);
}

TEST_F(StuntDriving, ARampJumpScoresAndAWallCrashes) {
  const struct {
    const char* name;
    float rampPitch;  // 0: no ramp
    bool wall;
    const char* seen;  // start of a text shown on the way
    bool scores;
  } cases[] = {{"ramp", -15.f, false, "跳跃: ", true}, {"wall", 0.f, true, "Crashed", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gx::Vehicle& v = car({0.f, 0.4f, 0.f});
    auto* stunts = v.object().get<gx::StuntDetector>();
    if (c.rampPitch != 0.f) solid(rt_.world(), {0.f, 0.8f, 70.f}, {8.f, 0.4f, 10.f}, c.rampPitch);
    if (c.wall) solid(rt_.world(), {0.f, 2.f, 70.f}, {20.f, 4.f, 1.f}, 0.f);
    v.input().setAccelerator(1.f);
    bool seen = false;
    for (int i = 0; i < 400 && !seen; ++i) {
      rt_.frame(kStep);
      // Matches the start of the text only, as the metres that follow depend on the run. The loop
      // stops at the first match because the text disappears again later.
      seen = stunts->stuntText().rfind(c.seen, 0) == 0;
    }
    EXPECT_TRUE(seen) << "last text \"" << stunts->stuntText() << "\"";
    v.input().setAccelerator(0.f);
    run(4.f);
    EXPECT_EQ(stunts->score() > 0.f, c.scores);
    EXPECT_EQ(stunts->stuntText(), "") << "at " << v.position().y << " " << v.position().z << " up.y "
                                       << gx::math::up(v.rotation()).y << " wheels " << v.groundedWheelCount();
    // Every block shares one name, so the search repeats until none is left; a ramp left behind
    // would stand where the next case puts its wall.
    for (gx::Object* o = rt_.world().find("Block"); o; o = rt_.world().find("Block")) {
      rt_.world().destroy(*o);
      rt_.frame(kStep);
    }
    rt_.world().destroy(v.object());
    rt_.frame(kStep);
  }
}

}  // namespace
