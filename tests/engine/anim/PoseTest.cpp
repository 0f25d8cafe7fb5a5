/*
 * Checks the poses that animators give to humanoid and deer rigs, from the bare pose functions up
 * to layers, cross-fades and head turning. The helpers build a controller for a rig, create the
 * body and step a frame so that its bones are posed. Movement is judged by how far bones travel in
 * the world, and direction by angles relative to the body.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/DeerRig.h"
#include "engine/anim/HumanoidRig.h"
#include "engine/anim/PoseLibrary.h"
#include "engine/core/Math.h"
#include "tests/engine/anim/AnimScene.h"

using gx::ParameterType;
using gx::RigKind;
using gx::test::AnimScene;
using gx::test::state;

namespace {

std::shared_ptr<const gx::AnimatorController> posed(RigKind rig, std::vector<gx::StateData> states,
                                                    std::vector<gx::LayerData> more = {}) {
  gx::AnimatorControllerData d;
  d.name = "rig";
  d.rig = rig;
  // Both parameters are always declared, because the clips name "speed" as their pose input and
  // the fade test needs the trigger.
  d.parameters = {{"speed", ParameterType::Float, 1.f}, {"Duck", ParameterType::Trigger}};
  gx::LayerData base;
  base.name = "Base";
  base.states = std::move(states);
  d.layers.push_back(std::move(base));
  // Extra layers follow the base, so the first of them has index 1.
  for (auto& l : more) d.layers.push_back(std::move(l));
  return gx::AnimatorController::build(d);
}

gx::StateData clip(const std::string& name, const std::string& pose, float duration = 1.f, bool loop = true) {
  auto s = state(name, duration, loop);
  s.clip.pose = pose;
  s.clip.poseInputs = {"speed"};
  return s;
}

struct Body {
  gx::Object& root;
  gx::Animator& animator;
};

// The rig is built before the animator is added, so the bones are there for the first posing. Any
// kind other than Humanoid gets the deer rig.
Body spawn(AnimScene& s, RigKind rig, const std::shared_ptr<const gx::AnimatorController>& c) {
  gx::Object& root = s.world().create("body");
  if (rig == RigKind::Humanoid) {
    gx::buildHumanoidRig(s.world(), root);
  } else {
    gx::buildDeerRig(s.world(), root);
  }
  auto& a = root.add<gx::Animator>(c);
  s.frames(1);
  return {root, a};
}

// How far the given bones wander from where they were over one second.
float travel(AnimScene& s, gx::Object& root, std::vector<std::string> paths) {
  s.frames(1);  // parameters set since the last frame take effect
  std::vector<glm::vec3> start;
  for (const auto& p : paths) start.push_back(root.findChild(p)->transform().position());
  // The result is the largest distance that any one of the bones reached from its start, not a sum
  // over bones or frames.
  float most = 0.f;
  for (int f = 0; f < 60; ++f) {
    s.frames(1);
    for (size_t i = 0; i < paths.size(); ++i) {
      most = std::max(most, glm::length(root.findChild(paths[i])->transform().position() - start[i]));
    }
  }
  return most;
}

// Turns a world direction into the frame's own space first, so the result does not depend on where
// the body faces. Its +z gives 0 degrees and its +x gives 90.
float yawOf(glm::vec3 dir, const gx::Transform& frame) {
  glm::vec3 local = frame.inverseTransformDirection(dir);
  return std::atan2(local.x, local.z) * gx::math::kRadToDeg;
}

}  // namespace

TEST(Poses, WalkingMovesTheLegsAndStandingDoesNot) {
  const std::vector<std::string> humanLegs = {"Hips/UpperLeg.L/LowerLeg.L", "Hips/UpperLeg.R/LowerLeg.R"};
  const std::vector<std::string> deerLegs = {"Body/LegFL/Lower", "Body/LegBR/Lower"};
  struct Case {
    RigKind rig;
    const char* pose;
    float speed;
    bool moves;
  };
  // Walking at speed 0 is expected to be as still as standing, so the stride has to scale with the
  // input.
  const Case cases[] = {
      {RigKind::Humanoid, "idle", 1.f, false}, {RigKind::Humanoid, "walk", 1.f, true},
      {RigKind::Humanoid, "walk", 0.f, false}, {RigKind::Humanoid, "run", 1.f, true},
      {RigKind::Humanoid, "phone", 1.f, false}, {RigKind::Deer, "idle", 1.f, false},
      {RigKind::Deer, "walk", 1.f, true},      {RigKind::Deer, "run", 1.f, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.pose << " at speed " << k.speed);
    AnimScene s;
    auto body = spawn(s, k.rig, posed(k.rig, {clip("Clip", k.pose)}));
    body.animator.setFloat("speed", k.speed);
    const float moved = travel(s, body.root, k.rig == RigKind::Humanoid ? humanLegs : deerLegs);
    if (k.moves) {
      EXPECT_GT(moved, 0.1f);
    } else {
      EXPECT_LT(moved, 1e-4f);
    }
  }
}

TEST(Poses, EveryClipGivesUnitRotationsAndASaneLift) {
  for (RigKind rig : {RigKind::Humanoid, RigKind::Deer}) {
    for (std::string_view name : gx::poseNames(rig)) {
      SCOPED_TRACE(std::string(name));
      gx::PoseFn fn = gx::findPose(rig, name);
      ASSERT_NE(fn, nullptr);
      for (float phase = 0.f; phase <= 1.f; phase += 0.05f) {
        // The inputs go above 1 and below 0 on purpose: a pose function has to stay valid for
        // them.
        for (float a : {0.f, 1.f, 1.5f}) {
          for (float b : {-1.f, 0.f, 1.f}) {
            gx::Pose p;
            fn(p, {phase, a, b});
            // Bones use these as rotations, and a quaternion of another length does not stand for
            // a pure rotation.
            for (const glm::quat& q : p.rotation) ASSERT_NEAR(glm::length(q), 1.f, 1e-4f) << "phase " << phase;
            ASSERT_TRUE(std::isfinite(p.rootLift));
            ASSERT_LT(std::fabs(p.rootLift), 1.f);
          }
        }
      }
    }
  }
  // A name that belongs to another rig, or no rig at all, gives null.
  EXPECT_EQ(gx::findPose(RigKind::Deer, "phone"), nullptr);
  EXPECT_EQ(gx::findPose(RigKind::None, "walk"), nullptr);
}

TEST(Poses, ACrossFadeBlendsTheTwoPoses) {
  AnimScene s;
  auto idle = clip("Idle", "idle");
  idle.transitions = {{.to = "Duck", .when = {{"Duck"}}, .duration = 0.5f}};
  auto body = spawn(s, RigKind::Humanoid, posed(RigKind::Humanoid, {idle, clip("Duck", "duck")}));
  gx::Object& hips = *body.root.findChild("Hips");
  EXPECT_NEAR(hips.transform().localPosition().y, 1.f, 1e-5f);
  body.animator.setTrigger("Duck");
  // The trigger is taken in this frame, so the next 0.25 s end about halfway through the 0.5 s
  // fade.
  s.frames(1);
  s.simulate(0.25);
  ASSERT_TRUE(body.animator.inTransition());
  const float w = body.animator.transitionWeight();
  // Idle holds the hips at 1 and the duck at 0.55, and the blend is linear: a weight of 0.5 gives
  // 0.775. The weight is read from the animator, so the exact frame does not matter.
  EXPECT_NEAR(hips.transform().localPosition().y, 1.f - 0.45f * w, 1e-4f);
  s.simulate(0.5);
  EXPECT_NEAR(hips.transform().localPosition().y, 0.55f, 1e-4f);
}

TEST(Poses, AnUpperLayerPosesOnlyItsBones) {
  AnimScene s;
  gx::LayerData aim;
  aim.name = "Aim";
  // The mask limits the upper layer to one arm, and the walk below keeps the other bones.
  aim.bones = {"UpperArm.R", "LowerArm.R"};
  aim.states = {clip("Pistol", "aimPistol")};
  auto body = spawn(s, RigKind::Humanoid, posed(RigKind::Humanoid, {clip("Walk", "walk")}, {aim}));
  gx::Object& arm = *body.root.findChild("Hips/Spine/UpperArm.R");
  for (int f = 0; f < 30; ++f) {
    s.frames(1);
    // The arm points forward along the body's +z.
    ASSERT_NEAR(glm::dot(arm.transform().rotation() * glm::vec3(0.f, -1.f, 0.f), glm::vec3(0.f, 0.f, 1.f)), 1.f, 0.02f);
  }
  EXPECT_GT(travel(s, body.root, {"Hips/UpperLeg.L/LowerLeg.L"}), 0.1f) << "the legs still walk";
  // Index 1 is the aiming layer. At weight 0 the walk of the base layer shows through on the arm.
  body.animator.setLayerWeight(1, 0.f);
  EXPECT_GT(travel(s, body.root, {"Hips/Spine/UpperArm.R/LowerArm.R"}), 0.05f) << "the arm swings again";
}

TEST(Poses, AMissingBoneIsReportedOnceAndTheRestIsPosed) {
  AnimScene s;
  gx::Object& root = s.world().create("body");
  gx::buildHumanoidRig(s.world(), root);
  // The lower leg hangs below this bone and goes with it, so the one warning has to name both.
  s.world().destroy(*root.findChild("Hips/UpperLeg.R"));
  s.frames(1);
  root.add<gx::Animator>(posed(RigKind::Humanoid, {clip("Walk", "walk")}));
  s.frames(1);
  EXPECT_EQ(s.log().count("warn", "UpperLeg.R", "LowerLeg.R"), 1) << s.log().all();
  EXPECT_GT(travel(s, root, {"Hips/UpperLeg.L/LowerLeg.L"}), 0.1f);
}

TEST(LookAt, TurnsTowardTheTargetWithinItsLimitsAndWeight) {
  struct Case {
    float yaw, height, weight;
    float expectYaw, expectPitch;
  };
  const gx::LookAtLimits limits{70.f, 40.f};
  // The limits are 70 degrees of yaw and 40 of pitch, so a target at 120 stops at 70, and half the
  // weight turns 30 into 15. A target 10 up at a distance of 2 is about 79 degrees high and stops
  // at -40. One that is 1 down gives atan(1/2), or 26.565, because downward pitch is positive.
  const Case cases[] = {
      {30.f, 0.f, 1.f, 30.f, 0.f},  {-50.f, 0.f, 1.f, -50.f, 0.f}, {120.f, 0.f, 1.f, 70.f, 0.f},
      {30.f, 0.f, 0.5f, 15.f, 0.f}, {0.f, 10.f, 1.f, 0.f, -40.f},  {0.f, -1.f, 1.f, 0.f, 26.565f},
      {0.f, 0.f, 0.f, 0.f, 0.f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "yaw " << k.yaw << " height " << k.height << " weight " << k.weight);
    AnimScene s;
    gx::Object& body = s.world().create("body");
    // The body is turned so that a limit measured from the world's axes instead of the body's
    // would give wrong angles.
    body.transform().setEulerAngles({0.f, 90.f, 0.f});
    gx::Object& head = s.world().create("head", &body);
    head.transform().setLocalPosition({0.f, 1.7f, 0.f});
    // Two units ahead of the body, swung by the case's yaw; the height is added afterwards in
    // world space.
    const glm::vec3 flat = body.transform().rotation() * gx::math::euler(0.f, k.yaw, 0.f) * glm::vec3(0.f, 0.f, 2.f);
    gx::boneLookAt(head.transform(), head.transform().position() + flat + glm::vec3(0.f, k.height, 0.f), k.weight, limits);
    const glm::vec3 f = head.transform().forward();
    EXPECT_NEAR(yawOf(f, body.transform()), k.expectYaw, 0.01f);
    EXPECT_NEAR(std::asin(-f.y) * gx::math::kRadToDeg, k.expectPitch, 0.01f);
  }
}

TEST(LookAt, TheAnimatorTurnsTheRigsHeadAfterPosing) {
  AnimScene s;
  auto body = spawn(s, RigKind::Humanoid, posed(RigKind::Humanoid, {clip("Idle", "idle")}));
  gx::Object& head = *body.root.findChild("Hips/Spine/Head");
  const glm::vec3 p = head.transform().position();
  // Equal steps along x and z put the target at 45 degrees.
  body.animator.setLookAt(p + glm::vec3(2.f, 0.f, 2.f));
  for (int f = 0; f < 40; ++f) {
    s.frames(1);
    // Checked in every frame, so a turn that added to the one before, or that posing wiped out,
    // would be caught.
    ASSERT_NEAR(yawOf(head.transform().forward(), body.root.transform()), 45.f, 0.5f);
  }
  body.animator.setLookAt(std::nullopt);
  s.frames(1);
  EXPECT_LT(std::fabs(yawOf(head.transform().forward(), body.root.transform())), 5.f);
}

TEST(Poses, BoneAnglesFollowTheEngineEulerOrder) {
  const glm::vec3 angles[] = {{0.f, 0.f, 0.f}, {-90.f, 0.f, 0.f}, {0.f, 45.f, 0.f}, {0.f, 0.f, 150.f},
                              {30.f, -60.f, 20.f}, {-170.f, 25.f, -80.f}};
  for (glm::vec3 a : angles) {
    gx::Pose p;
    p.set(0, a);
    const glm::quat want = gx::math::euler(a);
    // The absolute value is needed because a quaternion and its negative describe the same
    // rotation.
    EXPECT_NEAR(std::fabs(glm::dot(p.rotation[0], want)), 1.f, 1e-6f) << a.x << " " << a.y << " " << a.z;
  }
}
