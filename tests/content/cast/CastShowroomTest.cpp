/*
 * Copies cast objects into a simulated world and checks what a viewer would see: the showroom
 * scene opened by console command, a chair back driven by an animator flag, and wheel seats that
 * stay level as the rim turns. The two posing tests take a reading at rest, change one thing, step
 * frames and measure again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "content/cast/CastCommands.h"
#include "content/cast/CastShowroom.h"
#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/vehicle/Vehicle.h"
#include "tests/content/cast/CastWorld.h"

namespace {

using gx::Object;

TEST(CastShowroom, TheCommandLoadsEveryRowAndLooksAtTheOneAskedFor) {
  gx::test::CastWorld w;
  gx::registerCastCommands(w.ctx.rt());
  // An unknown view is refused, and so are two views at once, even though both names are known.
  EXPECT_FALSE(w.ctx.console("cast nowhere").ok);
  EXPECT_FALSE(w.ctx.console("cast people cars").ok);
  ASSERT_TRUE(w.ctx.console("cast cars").ok);
  w.ctx.simulate(1.0);
  EXPECT_EQ(w.ctx.rt().scenes().current(), gx::kCastShowroomScene);
  Object* eye = w.ctx.world().find("ShowroomCamera");
  ASSERT_NE(eye, nullptr);
  EXPECT_EQ(eye->transform().position(), gx::CastShowroom::findView("cars")->position);
  int people = 0, cars = 0;
  for (const auto& root : w.ctx.world().roots()) {
    // The comparison adds 0 or 1, so a root counts once under either name.
    people += root->name() == "man" || root->name() == "popo";
    cars += root->get<gx::Vehicle>() != nullptr;
  }
  EXPECT_GE(people, 8);
  EXPECT_EQ(cars, gx::CarModel::kCount);
  EXPECT_EQ(w.ctx.log().count("error"), 0) << w.ctx.log().all();
}

TEST(CastShowroom, TheArmchairsBackLeansWhileItsControllerSaysLeanAndComesUpAfter) {
  gx::test::CastWorld w;
  Object& chair = w.copy(w.cast.car(gx::CarKind::Chair));
  w.ctx.frames(1);
  Object& back = *chair.findChild("PewChair");
  // The angle between two up axes has no sign: a lean forwards and a lean backwards of 20 degrees
  // both read 20.
  auto tilt = [&] { return glm::degrees(std::acos(glm::dot(gx::math::up(back.transform().rotation()), gx::math::up(chair.transform().rotation())))); };
  const float rest = tilt();
  // The top of the back goes towards the rear.
  const float restBehind = glm::dot(gx::math::up(back.transform().rotation()), -gx::math::forward(chair.transform().rotation()));
  back.get<gx::Animator>()->setBool("Lean", true);
  w.ctx.frames(60);
  EXPECT_GT(tilt(), rest + 20.f);
  // The angle can't tell the direction, so this projection on the chair's rear has to grow too.
  EXPECT_GT(glm::dot(gx::math::up(back.transform().rotation()), -gx::math::forward(chair.transform().rotation())), restBehind);
  back.get<gx::Animator>()->setBool("Lean", false);
  w.ctx.frames(60);
  EXPECT_NEAR(tilt(), rest, 1.f);
}

TEST(CastShowroom, FerrisWheelSeatsHangLevelWhileTheRimTurns) {
  gx::test::CastWorld w;
  Object& wheel = w.copy(w.cast.ferrisWheel());
  w.ctx.frames(1);
  Object& rim = *wheel.findChild("Rim");
  const glm::vec3 seatBefore = rim.findChild("Seat2")->transform().position();
  // The seats have to undo this quarter turn in their own rotation to keep their world up axis at
  // y = 1.
  rim.transform().setLocalEulerAngles({0.f, 0.f, 90.f});
  w.ctx.frames(1);
  for (int i = 0; i < gx::PropModel::kFerrisSeats; ++i) {
    const glm::quat q = rim.findChild("Seat" + std::to_string(i))->transform().rotation();
    EXPECT_NEAR(gx::math::up(q).y, 1.f, 1e-4f) << i;
  }
  EXPECT_GT(glm::distance(rim.findChild("Seat2")->transform().position(), seatBefore), 5.f) << "the seat rides the rim";
}

}  // namespace
