/*
 * Tests spring and fixed joints between a dynamic prop and either a kinematic hand or the world
 * itself. The joint component sits on the prop. With no connected body set, it holds the prop to
 * the place in the world where it stands. The tests cover carrying, slack, breaking, and what
 * remains when a joint or its body is removed.
 */
#include "engine/physics/FixedJoint.h"
#include "engine/physics/SpringJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace gx::test {
namespace {

class JointTest : public PhysicsFixture {
 protected:
  // The player's hand: a kinematic body the game moves every frame.
  RigidBody& hand(glm::vec3 at) {
    // The hand gets no collider, so a prop can occupy the same spot without being pushed away.
    Object& h = rt_.world().create("Hand");
    h.transform().setPosition(at);
    auto& rb = h.add<RigidBody>();
    rb.setIsKinematic(true);
    return rb;
  }
};

TEST_F(JointTest, StiffSpringCarriesALightPropAtTheHand) {
  RigidBody& anchor = hand({0.f, 2.f, 0.f});
  RigidBody& prop = crate("Prop", {0.f, 2.f, 0.f}, 0.2f);
  auto& spring = prop.object().add<SpringJoint>();
  spring.setConnectedBody(&anchor);
  spring.setSpring(5000.f);
  spring.setDamper(1.f);
  spring.setMaxDistance(0.01f);
  // Automatic anchoring is turned off so that the zero anchor set next stays in force and the
  // spring pulls towards the hand's own origin.
  spring.setAutoConfigureConnectedAnchor(false);
  spring.setConnectedAnchor(glm::vec3(0.f));
  // Walk the hand 3 m sideways over a second, then hold still.
  for (int i = 0; i < 50; ++i) {
    anchor.transform().setPosition({0.06f * static_cast<float>(i + 1), 2.f, 0.f});
    steps(1);
  }
  steps(25);
  EXPECT_TRUE(spring.linked());
  EXPECT_LT(glm::length(prop.transform().position() - anchor.transform().position()), 0.1f);
  EXPECT_LT(glm::length(prop.velocity()), 0.5f) << "a calm spring, not a shaking one";
}

TEST_F(JointTest, SpringHangsSlackWithinItsMaxDistance) {
  RigidBody& prop = crate("Prop", {0.f, 5.f, 0.f});
  auto& spring = prop.object().add<SpringJoint>();  // to the world, where it stands
  spring.setSpring(2000.f);
  spring.setDamper(20.f);
  spring.setMaxDistance(1.f);
  seconds(3.f);
  // The spring does nothing for the first metre. Beyond it, a 1 kg crate stretches the spring by
  // 9.81 / 2000 ≈ 0.005 m, so the drop settles just over 1 m.
  float drop = 5.f - prop.transform().position().y;
  EXPECT_GT(drop, 1.f);
  EXPECT_LT(drop, 1.1f);
}

TEST_F(JointTest, FixedJointKeepsTheRelativePoseAndLettingGoThrows) {
  RigidBody& anchor = hand({0.f, 2.f, 0.f});
  RigidBody& prop = crate("Prop", {0.f, 2.f, 1.f}, 2.f);
  auto& joint = prop.object().add<FixedJoint>();
  joint.setConnectedBody(&anchor);
  // 0.1 m per step moves the hand at 5 m/s, and the prop has to keep the 1 m offset in z that it
  // had when it was joined.
  for (int i = 0; i < 30; ++i) {
    anchor.transform().setPosition({0.1f * static_cast<float>(i + 1), 2.f, 0.f});
    steps(1);
  }
  glm::vec3 offset = prop.transform().position() - anchor.transform().position();
  EXPECT_NEAR(offset.x, 0.f, 0.05f);
  EXPECT_NEAR(offset.y, 0.f, 0.05f);
  EXPECT_NEAR(offset.z, 1.f, 0.05f);
  // Let go while still swinging; the joint goes at the end of the frame.
  rt_.world().destroy(joint);
  // One more move at the same pace, so the hand does not stop before the prop is released.
  anchor.transform().setPosition({3.1f, 2.f, 0.f});
  steps(2);
  EXPECT_EQ(prop.object().get<FixedJoint>(), nullptr);
  EXPECT_GT(prop.velocity().x, 3.f) << "let go with the hand's speed";
  steps(10);
  EXPECT_LT(prop.transform().position().y, 1.9f);
}

TEST_F(JointTest, JointPulledPastItsBreakForceBreaksAndGoes) {
  RigidBody& prop = crate("Prop", {0.f, 5.f, 0.f}, 10.f);
  auto& joint = prop.object().add<FixedJoint>();
  joint.setBreakForce(1000.f);
  steps(5);
  EXPECT_NE(prop.object().get<FixedJoint>(), nullptr) << "its own weight (98 N) is fine";
  // With the weight this pulls with about 5100 N, far past the 1000 N limit.
  prop.addForce({0.f, -5000.f, 0.f});
  steps(2);
  EXPECT_EQ(prop.object().get<FixedJoint>(), nullptr);
  seconds(0.5f);
  EXPECT_LT(prop.transform().position().y, 4.5f);
}

TEST_F(JointTest, JointWaitsForItsBodiesAndLetsGoWhenOneGoes) {
  Object& o = box("Prop", {0.f, 5.f, 0.f});
  auto& joint = o.add<FixedJoint>();
  // Without a rigid body the joint has nothing to hold, so it stays unlinked and waits instead of
  // failing.
  steps(2);
  EXPECT_FALSE(joint.linked());
  o.add<RigidBody>();
  steps(10);
  EXPECT_TRUE(joint.linked());
  // Once linked, the joint holds the box against gravity; ten steps of free fall would have
  // lowered it by about 0.2 m.
  EXPECT_NEAR(o.transform().position().y, 5.f, 0.01f);
  rt_.world().destroy(*o.get<RigidBody>());
  steps(1);
  // Losing the body ends the link, but the joint component itself is still there to be asked.
  EXPECT_FALSE(joint.linked());
}

}  // namespace
}  // namespace gx::test
