/*
 * Checks which contacts are reported, to whom, and how often. ContactLog components turn the
 * callbacks into lines of text in two vectors, one for the trigger zone or ground and one for
 * whatever visits it. Comparing whole vectors also catches repeated, missing or misordered events.
 * Lines name the other side by its tag, so tests set tags before contacts begin, and an object
 * left without one appears as "Untagged".
 */
#include <string>
#include <vector>

#include "engine/physics/CharacterMotor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace gx::test {
namespace {

// Writes down every contact its object takes part in, as "enter Tag", "exit Tag", "hit Tag".
class ContactLog : public Component {
 public:
  // The vector belongs to the caller and is written through this pointer, so it must outlive any
  // callback.
  explicit ContactLog(std::vector<std::string>* out) : out_(out) {}
  void onTriggerEnter(Collider& other) override { out_->push_back("enter " + other.tag()); }
  void onTriggerExit(Collider& other) override { out_->push_back("exit " + other.tag()); }
  void onCollisionEnter(const Collision& c) override {
    out_->push_back("hit " + c.collider->tag());
    lastCollision = c;
  }
  // A copy of the latest hit, so a test can examine it after the callback has returned.
  Collision lastCollision;

 private:
  std::vector<std::string>* out_;
};

class ContactTest : public PhysicsFixture {
 protected:
  // A static 2 m trigger cube that reports to zoneLog.
  Object& zone(glm::vec3 at) {
    Object& z = box("SaveZone", at, {2.f, 2.f, 2.f});
    z.setTag("Save");
    z.get<BoxCollider>()->setIsTrigger(true);
    z.add<ContactLog>(&zoneLog);
    return z;
  }
  std::vector<std::string> zoneLog, visitorLog;
  using Lines = std::vector<std::string>;
};

TEST_F(ContactTest, FallingBodyEntersAndLeavesATriggerOnceEach) {
  zone({0.f, 0.f, 0.f});
  RigidBody& rock = crate("Rock", {0.f, 3.f, 0.f});
  rock.object().setTag("Phzx");
  rock.object().add<ContactLog>(&visitorLog);
  // The rock touches the zone after falling 1.5 m, at about 0.55 s, and leaves it after 4.5 m, at
  // about 0.96 s. At 0.75 s it is therefore inside.
  seconds(0.75f);
  EXPECT_EQ(zoneLog, Lines{"enter Phzx"});
  EXPECT_EQ(visitorLog, Lines{"enter Save"});
  seconds(1.25f);
  EXPECT_EQ(zoneLog, (Lines{"enter Phzx", "exit Phzx"}));
  EXPECT_EQ(visitorLog, (Lines{"enter Save", "exit Save"}));
}

TEST_F(ContactTest, KinematicBodyMovedByGameCodeSetsOffTriggers) {
  zone({0.f, 0.f, 0.f});
  RigidBody& door = crate("Door", {-5.f, 0.f, 0.f});
  door.setIsKinematic(true);
  door.object().setTag("CDoor");
  // Moves 0.1 m per step from -5 to 4.9, so the door passes through the zone in small overlapping
  // positions instead of jumping over it.
  for (int i = 0; i < 100; ++i) {
    door.transform().setPosition({-5.f + 0.1f * static_cast<float>(i), 0.f, 0.f});
    steps(1);
  }
  EXPECT_EQ(zoneLog, (Lines{"enter CDoor", "exit CDoor"}));
  EXPECT_NEAR(door.transform().position().x, 4.9f, 1e-4f) << "a kinematic body never moves its object itself";
}

TEST_F(ContactTest, CharacterMotorWalkingThroughSetsOffTriggers) {
  floor();
  zone({0.f, 1.f, 0.f});
  Object& player = rt_.world().create("Player");
  player.setTag("Player");
  player.transform().setPosition({0.f, 1.02f, -4.f});
  auto& motor = player.add<CharacterMotor>();
  player.add<ContactLog>(&visitorLog);
  motor.walk({0.f, 1.f});
  seconds(2.f);
  EXPECT_GT(player.transform().position().z, 4.f);
  EXPECT_EQ(zoneLog, (Lines{"enter Player", "exit Player"}));
  EXPECT_EQ(visitorLog, (Lines{"enter Save", "exit Save"}));
}

TEST_F(ContactTest, PlayersOwnTriggerVolumeHearsBodiesButNotTheGroundOrOtherVolumes) {
  Object& ground = floor();
  ground.setTag("Ground");
  zone({0.f, 1.f, 0.f});
  Object& player = rt_.world().create("Player");
  player.setTag("Player");
  player.transform().setPosition({0.f, 1.02f, 0.f});
  player.add<CharacterMotor>();
  // This volume hangs on the player and overlaps the floor, the zone and the player's own capsule
  // from the start, yet none of them may appear in its log.
  Object& reach = box("Reach", {0.f, 0.9f, 0.f}, {3.f, 2.f, 3.f}, &player);
  reach.get<BoxCollider>()->setIsTrigger(true);
  reach.add<ContactLog>(&visitorLog);
  // At z = 1.2 the 1 m rock spans 0.7 to 1.7. It falls beside the player but still clips the zone,
  // which ends at z = 1.
  crate("Rock", {0.f, 4.f, 1.2f}).object().setTag("Phzx");
  seconds(1.f);
  EXPECT_EQ(visitorLog, Lines{"enter Phzx"});
  EXPECT_EQ(zoneLog, (Lines{"enter Player", "enter Phzx"})) << "the capsule itself still sets off volumes";
}

TEST_F(ContactTest, CarsTriggerVolumeHearsAFenceButNeverItsOwnBody) {
  box("Fence", {0.f, 0.f, 6.f}, {4.f, 1.f, 0.2f}).setTag("Fence");
  RigidBody& car = crate("Car", {0.f, 0.f, 0.f}, 1000.f);
  car.object().setTag("Car");
  car.setUseGravity(false);
  // Here the volume's parent has a rigid body, and a static fence is reported. The sensor also
  // encloses the car's own collider, which must stay silent.
  Object& sensor = box("Sensor", {0.f, 0.f, 0.f}, {2.f, 1.5f, 4.6f}, &car.object());
  sensor.get<BoxCollider>()->setIsTrigger(true);
  sensor.add<ContactLog>(&visitorLog);
  car.setVelocity({0.f, 0.f, 5.f});
  // The sensor reaches 2.3 m ahead and meets the fence after about 3.6 m, or 0.7 s. The car then
  // runs up against the fence, so the sensor stays in contact and no exit follows.
  seconds(1.5f);
  EXPECT_EQ(visitorLog, Lines{"enter Fence"});
}

TEST_F(ContactTest, StaticTriggerIgnoresStaticColliders) {
  zone({0.f, 0.f, 0.f});
  // Overlaps the zone, but neither side has a rigid body or a motor, so there is no visitor to
  // report.
  box("Bench", {0.5f, 0.f, 0.f});
  steps(5);
  EXPECT_TRUE(zoneLog.empty());
}

TEST_F(ContactTest, RemovedTriggerEndsItsContactsOnceAndReportsNothingMore) {
  Object& z = zone({0.f, 0.f, 0.f});
  RigidBody& rock = crate("Rock", {0.f, 0.f, 0.f});
  rock.setUseGravity(false);
  rock.object().add<ContactLog>(&visitorLog);
  steps(2);
  ASSERT_EQ(zoneLog, Lines{"enter Untagged"});
  // Destroys just the collider. The zone object and its log live on, so both sides can still hear
  // the exit.
  rt_.world().destroy(*z.get<BoxCollider>());
  steps(5);
  EXPECT_EQ(zoneLog, (Lines{"enter Untagged", "exit Untagged"}));
  EXPECT_EQ(visitorLog, (Lines{"enter Save", "exit Save"}));
}

TEST_F(ContactTest, SwitchingEitherSideOffEndsATriggerContactWithAnExitToWhoeverIsStillOn) {
  Object& z = zone({0.f, 0.f, 0.f});
  RigidBody& rock = crate("Rock", {0.f, 0.f, 0.f});
  rock.setUseGravity(false);
  rock.object().add<ContactLog>(&visitorLog);
  steps(2);
  // The zone goes: the rock hears it leave; the zone's own hooks are off with it.
  z.setActive(false);
  // Checked without a step in between: the exit is delivered during setActive() itself.
  EXPECT_EQ(visitorLog, (Lines{"enter Save", "exit Save"}));
  EXPECT_EQ(zoneLog, Lines{"enter Untagged"});
  z.setActive(true);
  steps(2);
  EXPECT_EQ(visitorLog, (Lines{"enter Save", "exit Save", "enter Save"}));
  // The rock goes: the zone hears it leave, and nothing is told twice.
  rock.object().setActive(false);
  steps(3);
  // The zone has two enters and one exit because it was switched off itself when the first contact
  // ended.
  EXPECT_EQ(zoneLog, (Lines{"enter Untagged", "enter Untagged", "exit Untagged"}));
}

TEST_F(ContactTest, LandingBodyReportsOneCollisionToBothSides) {
  Object& ground = floor();
  ground.setTag("Ground");
  ground.add<ContactLog>(&zoneLog);
  RigidBody& rock = crate("Rock", {0.f, 2.f, 0.f});
  rock.object().setTag("Phzx");
  auto& log = rock.object().add<ContactLog>(&visitorLog);
  seconds(2.f);
  // The rock lies on the ground for the rest of the two seconds, so a report for each step of
  // contact would add more lines.
  EXPECT_EQ(visitorLog, Lines{"hit Ground"});
  EXPECT_EQ(zoneLog, Lines{"hit Phzx"});
  EXPECT_GT(log.lastCollision.normal.y, 0.9f) << "the normal points from the ground towards the rock";
  // A 1.5 m drop gives about 5.4 m/s at impact. The negative sign shows that the speed is the
  // rock's relative to the ground, taken before the impact stops it.
  EXPECT_LT(log.lastCollision.relativeVelocity.y, -3.f);
  EXPECT_GT(log.lastCollision.impulse, 0.f);
  EXPECT_EQ(log.lastCollision.object, &ground);
}

}  // namespace
}  // namespace gx::test
