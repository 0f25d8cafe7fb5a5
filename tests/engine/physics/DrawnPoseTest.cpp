#include <cmath>
#include <vector>

#include "engine/physics/StepInterpolation.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace gx::test {
namespace {

// Moves its object on the physics step, as a camera rig chasing a car does.
class StepMover : public Component {
 public:
  glm::vec3 velocity{0.f};
  void onPhysicsStep() override {
    transform().setPosition(transform().position() + velocity * runtime().time().deltaTime());
  }
};

class DrawnPoseTest : public PhysicsFixture {
 protected:
  glm::vec3 drawn(const Object& o) { return glm::vec3(rt_.drawnPose(o)[3]); }
  float drawnYaw(const Object& o) {
    const glm::vec3 f = rt_.drawnPose(o)[2];
    return std::atan2(f.x, f.z);
  }
};

TEST_F(DrawnPoseTest, MovingAtConstantSpeedIsDrawnEvenlySpacedAtFrameRatesThatMissTheStep) {
  constexpr float kSpeed = 10.f, kTurn = 1.f;
  // 50 Hz physics under 60, 144 and 35 frames a second: frames with no step, one, or two.
  for (float frame : {1.f / 60.f, 1.f / 144.f, 1.f / 35.f}) {
    SCOPED_TRACE(frame);
    RigidBody& car = crate("Car", {0.f, 0.f, 0.f});
    car.setUseGravity(false);
    car.setAngularDrag(0.f);
    car.setVelocity({kSpeed, 0.f, 0.f});
    car.setAngularVelocity({0.f, kTurn, 0.f});
    Object& seat = rt_.world().create("Seat", &car.object());
    seat.transform().setLocalPosition({0.f, 1.f, 0.f});
    Object& rig = rt_.world().create("Rig");
    rig.add<StepMover>().velocity = {0.f, 0.f, kSpeed};
    rig.add<StepInterpolation>();
    Object& eye = rt_.world().create("Eye", &rig);
    eye.transform().setLocalPosition({0.f, 2.f, -5.f});

    std::vector<glm::vec3> seatAt, eyeAt, ruled;
    std::vector<float> yaw;
    const int settling = static_cast<int>(2.f * kStep / frame) + 2;  // two steps to have a last two
    for (int i = 0; i < settling + 40; ++i) {
      rt_.frame(frame);
      if (i < settling) continue;
      seatAt.push_back(drawn(seat));
      eyeAt.push_back(drawn(eye));
      yaw.push_back(drawnYaw(car.object()));
      ruled.push_back(car.transform().position());
    }
    float ruledLeast = 1e9f, ruledMost = 0.f;
    for (size_t i = 1; i < seatAt.size(); ++i) {
      EXPECT_NEAR(seatAt[i].x - seatAt[i - 1].x, kSpeed * frame, 1e-3f) << i;
      EXPECT_NEAR(seatAt[i].y, 1.f, 1e-4f);
      EXPECT_NEAR(eyeAt[i].z - eyeAt[i - 1].z, kSpeed * frame, 1e-3f) << i;
      EXPECT_NEAR(eyeAt[i].y, 2.f, 1e-4f);
      EXPECT_NEAR(yaw[i] - yaw[i - 1], kTurn * frame, 1e-3f) << i;
      const float ruledMove = ruled[i].x - ruled[i - 1].x;
      ruledLeast = std::min(ruledLeast, ruledMove);
      ruledMost = std::max(ruledMost, ruledMove);
    }
    // The rules still see whole steps: some frames move by none or two of them.
    EXPECT_GT(ruledMost - ruledLeast, kSpeed * kStep * 0.9f);
    rt_.world().destroy(car.object());
    rt_.world().destroy(rig);
    steps(1);
  }
}

TEST_F(DrawnPoseTest, PutSomewhereByGameCodeIsDrawnThereAtOnceWithoutGlidingFromTheOldPlace) {
  RigidBody& car = crate("Car", {0.f, 0.f, 0.f});
  car.setUseGravity(false);
  car.setVelocity({10.f, 0.f, 0.f});
  Object& rig = rt_.world().create("Rig");
  rig.add<StepMover>().velocity = {0.f, 0.f, 10.f};
  rig.add<StepInterpolation>();
  for (int i = 0; i < 5; ++i) rt_.frame(1.f / 60.f);

  car.transform().setPosition({100.f, 0.f, 0.f});
  rig.transform().setPosition({0.f, 0.f, 100.f});
  EXPECT_NEAR(drawn(car.object()).x, 100.f, 1e-4f);
  EXPECT_NEAR(drawn(rig).z, 100.f, 1e-4f);
  // Nor in the frames after, while the last two steps still straddle the jump.
  for (int i = 0; i < 3; ++i) {
    rt_.frame(1.f / 60.f);
    EXPECT_GE(drawn(car.object()).x, 100.f - 1e-4f);
    EXPECT_GE(drawn(rig).z, 100.f - 1e-4f);
  }
}

}  // namespace
}  // namespace gx::test
