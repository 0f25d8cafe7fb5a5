#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/ui/Button.h"
#include "game/player/Grabber.h"
#include "tests/engine/core/LogCapture.h"
#include "tests/support/OnFootFixture.h"

namespace {

using gx::test::OnFootFixture;

// A crate three metres along the view, where the probe and the hand reach it.
gx::Object& propInView(OnFootFixture& f, const std::string& name, const std::string& tag = "Phzx", float along = 3.f) {
  const gx::Transform& eyes = f.player().gb->transform();
  gx::Object& prop = f.world().create(name);
  prop.setTag(tag);
  prop.transform().setPosition(eyes.position() + eyes.forward() * along);
  prop.add<gx::BoxCollider>().setSize({0.4f, 0.4f, 0.4f});
  f.ctx.frames(1);
  return prop;
}

bool listed(const gx::RigidBody* body) {
  const auto& waiting = GameManager::Instance->grabRbs;
  return std::find(waiting.begin(), waiting.end(), body) != waiting.end();
}

bool throwHeard(gx::Runtime& rt) {
  for (const gx::PlayRecord& p : rt.system<gx::AudioSystem>()->plays())
    if (p.clip.find("throw") != std::string::npos) return true;
  return false;
}

TEST(Grab, APropWithoutABodyGainsOneRidesTheSpringAndLosesItOnlyFarFromThePlayer) {
  OnFootFixture f;
  gx::Object& prop = propInView(f, "Crate");
  ASSERT_EQ(prop.get<gx::RigidBody>(), nullptr);

  f.player().Grab();
  gx::RigidBody* body = prop.get<gx::RigidBody>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(f.player().gb->IsGrabbing);
  gx::SpringJoint* spring = prop.get<gx::SpringJoint>();
  ASSERT_NE(spring, nullptr);
  EXPECT_EQ(spring->connectedBody(), f.player().grabBody.get());
  EXPECT_FLOAT_EQ(spring->spring(), 5000.f);
  EXPECT_FLOAT_EQ(spring->maxDistance(), 0.01f);
  EXPECT_FALSE(spring->autoConfigureConnectedAnchor());
  f.ctx.simulate(1.0);
  const glm::vec3 hand = f.player().grabBody->object().transform().position();
  EXPECT_LT(glm::distance(prop.transform().position(), hand), 0.3f) << "the spring keeps the prop at the hand";

  f.player().Drop();
  f.ctx.frames(1);
  EXPECT_FALSE(f.player().gb->IsGrabbing);
  EXPECT_EQ(prop.get<gx::SpringJoint>(), nullptr);
  EXPECT_TRUE(listed(body));

  // Close by, the clean-up keeps coming back without touching the prop.
  f.ctx.simulate(12.0);
  EXPECT_NE(prop.get<gx::RigidBody>(), nullptr);
  EXPECT_TRUE(listed(body));

  f.player().transform().setPosition({0.f, 0.95f, 60.f});
  f.ctx.simulate(3.5);
  EXPECT_EQ(prop.get<gx::RigidBody>(), nullptr);
  EXPECT_TRUE(GameManager::Instance->grabRbs.empty());
  EXPECT_NE(f.world().find("Crate"), nullptr) << "the prop stays where it lies";
}

TEST(Grab, LookingDownAtTheFeetTakesThePropThereNotThePlayersOwnBody) {
  OnFootFixture f;
  f.look().pitch = f.look().fPitch = 60.f;
  f.player().gb->transform().setLocalEulerAngles({60.f, 0.f, 0.f});
  f.ctx.frames(2);
  gx::Object& prop = propInView(f, "Crate", "Phzx", 1.2f);
  EXPECT_EQ(f.player().gb->GetObjectInView(), &prop);
  f.player().Grab();
  EXPECT_NE(prop.get<gx::SpringJoint>(), nullptr);
  EXPECT_EQ(f.player().object().get<gx::RigidBody>(), nullptr) << "the player's own body stays as it was";
}

TEST(Grab, RegrabbingAWaitingPropTakesItOffTheListAndCancelsTheCleanUp) {
  OnFootFixture f;
  gx::Object& other = propInView(f, "Barrel");
  f.player().Grab();
  f.player().Drop();
  other.transform().setPosition({20.f, 0.2f, 20.f});
  gx::Object& prop = propInView(f, "Crate");
  f.player().Grab();
  f.player().Drop();
  gx::RigidBody* body = prop.get<gx::RigidBody>();
  ASSERT_TRUE(listed(body));
  const gx::Transform& eyes = f.player().gb->transform();
  prop.transform().setPosition(eyes.position() + eyes.forward() * 3.f);
  f.ctx.frames(1);

  f.player().Grab();
  EXPECT_EQ(prop.get<gx::RigidBody>(), body);
  EXPECT_FALSE(listed(body));
  EXPECT_TRUE(listed(other.get<gx::RigidBody>()));
  EXPECT_FALSE(GameManager::Instance->isInvoking("DestroyLastRigidBody"));
}

TEST(Grab, ARagdollPartHangsOnAFixedJointAndIsNeverCleanedUp) {
  OnFootFixture f;
  gx::test::LogCapture log;
  gx::Object& arm = propInView(f, "Arm", "NPC");
  arm.add<gx::RigidBody>();
  f.ctx.frames(1);
  arm.add<gx::CharacterJoint>();

  f.player().Grab();
  ASSERT_EQ(f.player().grabbedRB.get(), arm.get<gx::RigidBody>()) << gx::test::LogCapture::all();
  gx::FixedJoint* joint = arm.get<gx::FixedJoint>();
  ASSERT_NE(joint, nullptr);
  EXPECT_EQ(joint->connectedBody(), f.player().grabBody.get());
  EXPECT_EQ(arm.get<gx::SpringJoint>(), nullptr);
  EXPECT_EQ(log.count("info", "Arm ragdoll"), 1) << gx::test::LogCapture::all();

  f.player().Drop();
  f.ctx.frames(1);
  EXPECT_EQ(arm.get<gx::FixedJoint>(), nullptr);
  EXPECT_TRUE(GameManager::Instance->grabRbs.empty());
  EXPECT_FALSE(GameManager::Instance->isInvoking("DestroyLastRigidBody"));
}

TEST(Grab, OnlyAReleaseFasterThanTenMetresASecondIsHeard) {
  struct Case {
    float speed;
    bool heard;
  };
  for (const Case c : {Case{10.5f, true}, Case{9.5f, false}}) {
    OnFootFixture f;
    propInView(f, "Crate");
    f.player().Grab();
    f.player().grabbedRB->setVelocity({c.speed, 0.f, 0.f});
    f.player().Drop();
    f.ctx.frames(1);
    EXPECT_EQ(throwHeard(f.rt()), c.heard) << c.speed;
  }
}

TEST(Grab, NothingInViewHoldsNothingAndLettingGoOfNothingOnlyClearsTheFlag) {
  OnFootFixture f;
  f.player().Grab();
  EXPECT_FALSE(f.player().gb->IsGrabbing);
  f.player().gb->IsGrabbing = true;
  f.player().Drop();
  EXPECT_FALSE(f.player().gb->IsGrabbing);
  EXPECT_TRUE(GameManager::Instance->grabRbs.empty());
}

TEST(Grab, TheOnScreenGrabButtonTakesAndLetsGo) {
  OnFootFixture f;
  propInView(f, "Crate");
  gx::Button* button = f.ui().grabBtn->get<gx::Button>();
  ASSERT_NE(button, nullptr);
  // Shown as the probe shows it when bare hands face a loose prop.
  f.ui().ShowGrabButton(true);
  button->click();
  EXPECT_TRUE(f.player().gb->IsGrabbing);
  button->click();
  EXPECT_FALSE(f.player().gb->IsGrabbing);
}

}  // namespace
