/*
 * Places camera components in small built scenes, runs a set time or number of frames, and checks
 * where they end up. The ChaseCamera tests share a fixture whose rig gets its target only after
 * the car has had some frames on the floor; each test then changes the car, the input or the
 * surroundings and lets the rig react. Expected places come from the rig's own distance and
 * height, so retuning those keeps the tests valid. The two tests at the end build their own
 * scenes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/vehicle/CarBuilder.h"
#include "engine/vehicle/Vehicle.h"
#include "game/vehicles/BasicCameraInput.h"
#include "game/vehicles/CamMove.h"
#include "game/vehicles/CarCam.h"
#include "game/vehicles/CameraControl.h"
#include "tests/support/SceneTestContext.h"
#include "tests/support/FlatFloor.h"

namespace {

constexpr int kCarLayer = 9;

// The whole tree has to move: a part left on layer 0 would match the rig's cast mask of 1u, and
// the camera would bump into its own car.
void layTree(gx::Object& o, int layer) {
  o.setLayer(layer);
  for (gx::Object* c : o.children()) layTree(*c, layer);
}

// A flat yard with one car facing north and the chase rig following it; the camera may
// only bump into the yard (layer 0), never into its own car.
class ChaseCamera : public ::testing::Test {
 protected:
  ChaseCamera() {
    gx::test::flatFloor(ctx_, 400.f);
    gx::Object& car = gx::buildCar(world(), "Car", {0.f, 0.4f, 0.f});
    layTree(car, kCarLayer);
    car_ = car.get<gx::Vehicle>();
    gx::Object& rig = world().create("CarCameraRig");
    control_ = &rig.add<CameraControl>();
    control_->castMask = 1u;
    input_ = &rig.add<BasicCameraInput>();
    world().create("CarCamera", &rig).add<gx::Camera>().nearClip = 0.2f;
    ctx_.frames(30);
    // No seat is given here; the first-person test calls SetTargets again with one.
    control_->SetTargets(car, nullptr);
  }
  gx::World& world() { return ctx_.world(); }
  glm::vec3 camera() const { return control_->transform().position(); }
  glm::vec3 car() const { return car_->transform().position(); }

  gx::test::SceneTestContext ctx_;
  gx::Vehicle* car_ = nullptr;
  CameraControl* control_ = nullptr;
  BasicCameraInput* input_ = nullptr;
};

TEST_F(ChaseCamera, SettlesBehindOrInFrontWhenLookingBack) {
  ctx_.simulate(2.0);
  // World axes serve as car axes because the car faces +z, so behind it is negative z.
  glm::vec3 offset = camera() - car();
  EXPECT_NEAR(offset.z, -control_->distance, 0.2f) << "behind the car";
  EXPECT_NEAR(offset.y, control_->height, 0.2f);
  // A dot product above 0.9 allows about 26 degrees off north, which leaves room for the camera to
  // tilt down at the car.
  EXPECT_GT(glm::dot(gx::math::forward(control_->transform().rotation()), glm::vec3(0.f, 0.f, 1.f)), 0.9f);
  input_->SetLookRotation(true);
  ctx_.simulate(3.0);
  offset = camera() - car();
  EXPECT_NEAR(offset.z, control_->distance, 0.3f) << "in front, looking back";
  EXPECT_LT(gx::math::forward(control_->transform().rotation()).z, -0.9f);
}

TEST_F(ChaseCamera, BacksOffWithSpeedUpToTwoMetres) {
  // At the first case's rate of 0.05 m per m/s, 50 m/s would add 2.5 m; expecting 2 shows the cap.
  // With the step's travel added, the gaps are distance + 0.7 and distance + 3.
  struct Case {
    float speed, extra;
  } cases[] = {{10.f, 0.5f}, {50.f, 2.f}};
  for (const Case& c : cases) {
    // In the air without gravity, neither the floor nor the wheels can disturb the imposed speed,
    // and each case starts from the same pose.
    car_->body()->setUseGravity(false);
    car_->transform().setPositionAndRotation({0.f, 5.f, 0.f}, glm::quat(1.f, 0.f, 0.f, 0.f));
    for (int i = 0; i < 30; ++i) {
      // Set again before every frame so that nothing can wear the speed down between steps.
      car_->body()->setVelocity({0.f, 0.f, c.speed});
      ctx_.frames(1);
    }
    // The follow runs before the step moves the car, so it trails by one step's travel.
    EXPECT_NEAR(car().z - camera().z, control_->distance + c.extra + c.speed * 0.02f, 0.05f) << c.speed;
  }
}

TEST_F(ChaseCamera, AWallBehindPullsTheCameraToItsNearSide) {
  gx::Object& wall = world().create("Wall");
  wall.transform().setPosition({0.f, 2.f, -3.f});
  wall.add<gx::BoxCollider>().setSize({10.f, 4.f, 0.4f});
  ctx_.simulate(1.0);
  // Near clip and a margin (0.5 m) towards the car from the wall's face at z -2.8.
  EXPECT_GT(camera().z, -2.8f) << "on the car's side of the wall";
  // The upper bound matters too: without it, a camera pulled right onto the car would pass.
  EXPECT_LT(camera().z, -2.f);
}

TEST_F(ChaseCamera, ACarOnItsNoseOrTailLeavesTheCameraSomewhere) {
  car_->body()->setUseGravity(false);
  for (float pitch : {-90.f, 90.f}) {
    // At 90 degrees the car's forward vector is vertical and has no horizontal part to take a
    // heading from. Normalising that zero length would give NaN, so the test asks only for finite
    // numbers.
    car_->transform().setPositionAndRotation({0.f, 6.f, 0.f}, gx::math::euler(pitch, 0.f, 0.f));
    car_->body()->setVelocity(glm::vec3(0.f));
    ctx_.simulate(0.5);
    const glm::vec3 at = camera();
    const glm::quat q = control_->transform().rotation();
    for (float v : {at.x, at.y, at.z, q.w, q.x, q.y, q.z}) EXPECT_TRUE(std::isfinite(v)) << pitch;
  }
}

TEST_F(ChaseCamera, TheFirstPersonViewSitsAtTheSeatAndTheFollowStops) {
  gx::Object& seat = world().create("Seat", &car_->object());
  seat.transform().setLocalPosition({-0.4f, 1.2f, 0.f});
  control_->SetTargets(car_->object(), &seat);
  input_->ChangeCameraAngle();
  ASSERT_EQ(control_->angle, CameraAngle::FirstPerson);
  // Column 3 of the drawn pose is its translation. The stepped transform may be a little ahead of
  // what is drawn, hence 0.05 m there against 0.0001 m here.
  ctx_.frames(3);
  // At the seat as it is drawn, between the car's last two steps.
  EXPECT_LT(glm::distance(camera(), glm::vec3(ctx_.rt().drawnPose(seat)[3])), 1e-4f);
  EXPECT_LT(glm::distance(camera(), seat.transform().position()), 0.05f);
  input_->ChangeCameraAngle();
  EXPECT_EQ(control_->angle, CameraAngle::Far);
}

}  // namespace

namespace {

TEST(CarCam, PitchStopsAtItsLimitsAndAWallPullsTheCameraIn) {
  gx::test::SceneTestContext ctx;
  ctx.rt().addSystem<gx::PhysicsWorld>(ctx.rt());
  gx::Object& pivot = ctx.world().create("Pivot");
  gx::Object& eye = ctx.world().create("Eye", &pivot);
  eye.transform().setLocalPosition({0.f, 0.f, -6.f});
  auto& look = pivot.add<CarCam>();
  ctx.frames(1);
  struct Case {
    float push, pitch;
  } cases[] = {{500.f, -30.f}, {-500.f, 50.f}};
  for (const Case& c : cases) {
    // Thirty pushes in one direction run well past the limit, so the pitch must rest on it: -30
    // for a positive push, 50 for a negative one.
    for (int i = 0; i < 30; ++i) look.look({0.f, c.push}, 1.f / 60.f);
    // Euler angles may come back as 330 for -30; deltaAngle from 0 folds them into the signed
    // range.
    EXPECT_NEAR(gx::math::deltaAngle(0.f, gx::math::eulerAngles(pivot.transform().rotation()).x), c.pitch, 0.01f);
  }
  // Clears the pitch left by the last case. At 50 degrees the eye would rest at z -3.86 (6 times
  // cos 50) and not at the -6 expected below.
  look.mouseLook = glm::vec2(0.f);
  look.smoothV = glm::vec2(0.f);
  gx::Object& wall = ctx.world().create("Wall");
  wall.transform().setPosition({0.f, 0.f, -3.f});
  wall.add<gx::BoxCollider>().setSize({10.f, 10.f, 0.2f});
  ctx.simulate(1.0);
  EXPECT_NEAR(eye.transform().position().z, -2.9f, 0.05f) << "at the wall's face";
  ctx.world().destroy(wall);
  ctx.simulate(1.0);
  EXPECT_NEAR(eye.transform().position().z, -6.f, 0.05f) << "back at rest once the view is clear";
}

TEST(CamMove, TurnsAndMovesByTheStepLengthEachFrame) {
  gx::test::SceneTestContext ctx;
  gx::Object& mover = ctx.world().create("Mover");
  mover.add<CamMove>();
  ctx.rt().input().setAxis("Vertical", 1.f);
  ctx.frames(1);
  EXPECT_NEAR(mover.transform().position().z, 0.1f, 1e-4f);
  ctx.rt().input().setAxis("Vertical", 0.f);
  ctx.rt().input().setAxis("Horizontal", 1.f);
  // 72 degrees over 60 frames is 1.2 degrees a frame; Vertical is back at 0, so only the turn is
  // at work.
  ctx.frames(60);
  EXPECT_NEAR(gx::math::eulerAngles(mover.transform().rotation()).y, 72.f, 0.01f) << "a second at 60 frames";
}

}  // namespace
