/*
 * Checks the objects the cast library builds by copying them into a world and looking at the
 * copies. A table drives the checks on tags, layers, colliders and bodies. The other tests step
 * the physics to see a person fall and cars settle, read which gear starts active, and compare
 * mesh addresses and sizes to prove sharing and levels of detail. Parts are named by child paths
 * joined with slashes, and a shared helper turns a path that leads nowhere into an exception.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "content/cast/CastTags.h"
#include "content/cast/PersonModel.h"
#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/vehicle/AiFollower.h"
#include "engine/vehicle/DrivingAssist.h"
#include "engine/vehicle/FlipControl.h"
#include "engine/vehicle/StuntDetector.h"
#include "engine/vehicle/Vehicle.h"
#include "engine/vehicle/Wheel.h"
#include "tests/content/cast/CastWorld.h"

namespace {

using gx::CastLibrary;
using gx::Object;
namespace cast = gx::cast;

// Expected on parts that need a collider but have no tag from the cast list, such as the deer's
// root.
constexpr std::string_view kUntagged = "Untagged";

// The tag is a view and owns nothing, so it must point at text that outlives the table, as a
// literal does.
struct Part {
  std::string path;  // empty: the root
  std::string_view tag;
};

// One row of the table. The name serves as trace label and is also the name the copy must have;
// make takes the library as an argument so that each row can be built in a world of its own.
struct TemplateCase {
  std::string name;
  std::function<Object&(CastLibrary&)> make;
  // Expected on the copy's root and again on each collider listed below.
  int layer;
  std::vector<Part> colliders;  // parts that must carry a collider with that tag
  // True demands a body on the root that is not kinematic. False demands nothing, so a row may
  // leave it out whether or not its object has a body.
  bool loose = false;           // falls as a body of its own
};

// Each lambda spells out its Object& return type. Left to deduction, the reference would be
// dropped and the lambda would try to return an Object by value. A new row needs the same.
std::vector<TemplateCase> templateCases() {
  using K = gx::CarKind;
  std::vector<TemplateCase> t = {
      {"man",
       [](CastLibrary& c) -> Object& { return c.pedestrian(2, 3); },
       cast::kPeopleLayer,
       {{"", cast::kPersonTag},
        {"Hips", cast::kRagdollTag},
        {"Hips/Spine/Head", cast::kRagdollTag},
        {"Hips/UpperLeg.L/LowerLeg.L", cast::kRagdollTag},
        {"HitTrigger", kUntagged}}},
      {"popo",
       [](CastLibrary& c) -> Object& { return c.police(1); },
       cast::kPeopleLayer,
       {{"", cast::kPersonTag}, {"Hips/Spine", cast::kRagdollTag}, {"HitTrigger", kUntagged}}},
      {"deer", [](CastLibrary& c) -> Object& { return c.deer(); }, cast::kPeopleLayer, {{"", kUntagged}}},
      {"O_Lambo",
       [](CastLibrary& c) -> Object& { return c.car(K::Lambo); },
       cast::kCarLayer,
       {{"Body", cast::kCarTag}, {"CDoor", cast::kDoorZoneTag}}},
      {"O_Bus_Traffic",
       [](CastLibrary& c) -> Object& { return c.car(K::Bus, gx::CarRole::Traffic); },
       cast::kCarLayer,
       {{"Body", cast::kCarTag}, {"CDoor", cast::kDoorZoneTag}}},
      {"Rocket", [](CastLibrary& c) -> Object& { return c.rocket(); }, cast::kPropLayer, {{"", kUntagged}}},
      {"Grenade", [](CastLibrary& c) -> Object& { return c.grenade(); }, cast::kPropLayer, {{"", kUntagged}}, true},
      {"Cash",
       [](CastLibrary& c) -> Object& { return c.cashBundle(); },
       cast::kPickupLayer,
       {{"", cast::kMoneyTag}},
       true},
      {"MoneyPickup",
       [](CastLibrary& c) -> Object& { return c.moneyPickup(); },
       cast::kPropLayer,
       {{"", cast::kMoneyTag}}},
      {"Crate",
       [](CastLibrary& c) -> Object& { return c.crate(); },
       cast::kPropLayer,
       {{"", cast::kLoosePropTag}},
       true},
      {"Barrel",
       [](CastLibrary& c) -> Object& { return c.barrel(); },
       cast::kPropLayer,
       {{"", cast::kLoosePropTag}},
       true},
      {"Cone",
       [](CastLibrary& c) -> Object& { return c.trafficCone(); },
       cast::kPropLayer,
       {{"", cast::kLoosePropTag}},
       true},
      {"Bench", [](CastLibrary& c) -> Object& { return c.bench(); }, cast::kPropLayer, {{"", kUntagged}}},
      {"StreetLamp", [](CastLibrary& c) -> Object& { return c.streetLamp(); }, cast::kPropLayer, {{"", kUntagged}}},
      {"Tree", [](CastLibrary& c) -> Object& { return c.tree(); }, cast::kPropLayer, {{"", kUntagged}}},
      {"Fence",
       [](CastLibrary& c) -> Object& { return c.fence(); },
       cast::kPropLayer,
       {{"Panel0", cast::kFenceTag}, {"Panel2", cast::kFenceTag}}},
      {"HouseDoor",
       [](CastLibrary& c) -> Object& { return c.houseDoor(); },
       cast::kPropLayer,
       {{"Hinge/Door", cast::kHouseDoorTag}}},
      {"AmmoShelf", [](CastLibrary& c) -> Object& { return c.ammoShelf(); }, cast::kPropLayer, {{"", cast::kAmmoTag}}},
      {"GrenadeCrate",
       [](CastLibrary& c) -> Object& { return c.grenadeCrate(); },
       cast::kPropLayer,
       {{"", cast::kGrenadeShopTag}}},
      {"Tv", [](CastLibrary& c) -> Object& { return c.tv(); }, cast::kPropLayer, {{"", cast::kTvTag}}},
      {"Cassette",
       [](CastLibrary& c) -> Object& { return c.cassette(); },
       cast::kPropLayer,
       {{"", cast::kLoosePropTag}},
       true},
      {"MusicBox",
       [](CastLibrary& c) -> Object& { return c.musicBox(); },
       cast::kPropLayer,
       {{"", cast::kInteractableTag}}},
      {"LightSwitch",
       [](CastLibrary& c) -> Object& { return c.lightSwitch(); },
       cast::kPropLayer,
       {{"", cast::kInteractableTag}}},
      {"Billboard",
       [](CastLibrary& c) -> Object& { return c.billboard(); },
       cast::kPropLayer,
       {{"", kUntagged}, {"LegL", kUntagged}}},
      {"FerrisWheel", [](CastLibrary& c) -> Object& { return c.ferrisWheel(); }, cast::kPropLayer, {{"", kUntagged}}},
      {"Dinosaur", [](CastLibrary& c) -> Object& { return c.dinosaur(); }, cast::kPropLayer, {{"", kUntagged}}},
      {"SavePoint",
       [](CastLibrary& c) -> Object& { return c.savePoint(); },
       cast::kPropLayer,
       {{"", cast::kSavePointTag}}},
  };
  return t;
}

// Finds a part by its path, with the empty path giving the root itself. It throws instead of
// returning null, so callers can use the result at once and a mistyped path shows up with the path
// and the root's name.
Object& at(Object& root, const std::string& path) {
  Object* o = path.empty() ? &root : root.findChild(path);
  if (!o) throw std::runtime_error("no part " + path + " under " + root.name());
  return *o;
}

TEST(CastTemplates, CopiesCarryTheirTagsLayersAndBodiesOnTheRightParts) {
  for (const TemplateCase& c : templateCases()) {
    SCOPED_TRACE(c.name);
    // A new world for each row keeps the error count at the end of the loop to the messages of
    // this one object.
    gx::test::CastWorld w;
    Object& source = c.make(w.cast);
    // The source is a template and must not be live in the world; the copy made from it below is
    // what gets checked. No frame is stepped afterwards, so the copy is read just as it was made.
    EXPECT_FALSE(source.live());
    Object& copy = w.copy(source, {0.f, 0.5f, 0.f});
    EXPECT_EQ(copy.name(), c.name);
    EXPECT_EQ(copy.layer(), c.layer);
    for (const Part& p : c.colliders) {
      Object& part = at(copy, p.path);
      gx::Collider* collider = part.get<gx::Collider>();
      // ASSERT, not EXPECT, because the collider is dereferenced right after. It ends the whole
      // test, so later rows are not run once a collider is missing.
      ASSERT_NE(collider, nullptr) << "no collider on '" << p.path << "'";
      EXPECT_EQ(collider->tag(), p.tag) << p.path;
      EXPECT_EQ(collider->layer(), c.layer) << p.path;
    }
    if (c.loose) {
      gx::RigidBody* body = copy.get<gx::RigidBody>();
      ASSERT_NE(body, nullptr);
      EXPECT_FALSE(body->isKinematic());
    }
    EXPECT_EQ(w.ctx.log().count("error"), 0) << w.ctx.log().all();
  }
}

TEST(CastTemplates, APersonsRagdollIsKinematicAndTaggedUntilItDiesThenFalls) {
  gx::test::CastWorld w;
  Object& man = w.copy(w.cast.pedestrian(0, 0));
  w.ctx.frames(3);
  auto* ragdoll = man.get<gx::Ragdoll>();
  ASSERT_NE(ragdoll, nullptr);
  const auto bodies = ragdoll->bodies();
  // One body for each bone name. These same pointers are checked again after setDead, so dying has
  // to switch the existing bodies over and not replace them.
  ASSERT_EQ(bodies.size(), gx::Ragdoll::kBoneNames.size());
  for (gx::RigidBody* b : bodies) {
    SCOPED_TRACE(b->object().name());
    EXPECT_EQ(b->object().tag(), cast::kRagdollTag);
    // Alive, the bodies are kinematic and collide with nothing; after setDead both answers must be
    // the opposite.
    EXPECT_TRUE(b->isKinematic());
    EXPECT_FALSE(b->detectCollisions());
  }
  const float headBefore = man.findChild("Hips/Spine/Head")->transform().position().y;
  // As a death does it: the animation lets go of the bones, the capsule stops catching them.
  man.get<gx::Animator>()->setEnabled(false);
  man.get<gx::CapsuleCollider>()->setEnabled(false);
  ragdoll->setDead(true);
  for (gx::RigidBody* b : bodies) {
    EXPECT_FALSE(b->isKinematic());
    EXPECT_TRUE(b->detectCollisions());
  }
  w.ctx.simulate(2.0);
  const float headAfter = man.findChild("Hips/Spine/Head")->transform().position().y;
  // The head has to end between 0 and 0.8: low enough to show that the body collapsed, high enough
  // to show that the floor stopped it.
  EXPECT_LT(headAfter, 0.8f) << "from " << headBefore;
  EXPECT_GT(headAfter, 0.f) << "fell through the floor";
}

// Covers each car kind in both roles. The order matters: parts are checked first, then two seconds
// are simulated, and the ray, the wheel contacts and the speed are read from the settled car.
TEST(CastTemplates, EveryCarHasTheVehiclePackagesWheelsAndSettlesOnThem) {
  for (int i = 0; i < gx::CarModel::kCount; ++i) {
    const auto kind = static_cast<gx::CarKind>(i);
    for (gx::CarRole role : {gx::CarRole::Drivable, gx::CarRole::Traffic}) {
      SCOPED_TRACE(std::string(gx::CarModel::design(kind).name) + (role == gx::CarRole::Traffic ? " traffic" : ""));
      gx::test::CastWorld w;
      // Starts 0.1 above its resting place in the template, so the suspension has to catch the
      // weight during the simulation below.
      Object& car = w.copy(w.cast.car(kind, role), {0.f, 0.1f, 0.f});
      const auto wheels = gx::CarModel::wheelNames(kind);
      for (std::string_view name : wheels) {
        Object* wheel = car.findChild(name);
        ASSERT_NE(wheel, nullptr) << name;
        EXPECT_NE(wheel->get<gx::Wheel>(), nullptr);
        EXPECT_EQ(wheel->tag(), cast::kWheelTag);
      }
      EXPECT_EQ(car.findChild("CDoor")->parent(), &car);
      // Comparing two truth values tests both directions: a traffic car must have the follower and
      // a drivable one must not.
      EXPECT_EQ(car.get<gx::AiFollower>() != nullptr, role == gx::CarRole::Traffic);
      // The left side is true only with both helpers present, which a drivable car must have and a
      // traffic car must not.
      EXPECT_EQ(car.get<gx::DrivingAssist>() != nullptr && car.get<gx::FlipControl>() != nullptr,
                role == gx::CarRole::Drivable);
      EXPECT_NE(car.get<gx::StuntDetector>(), nullptr);
      w.ctx.simulate(2.0);
      // A shot low at the front (left) tyre, from the side, hits the wheel itself.
      Object& front = *car.findChild(wheels.front());
      const glm::vec3 tyre = front.transform().position();
      const float radius = front.get<gx::Wheel>()->radius;
      // The ray starts 5 units to the side and runs 10 along +x, so it passes right through the
      // tyre's position. It lies 0.3 of the radius below the centre: for a radius of 0.4 that is
      // 0.12, still well within the wheel.
      auto hit = w.ctx.rt().system<gx::PhysicsWorld>()->raycast(tyre + glm::vec3(-5.f, -radius * 0.3f, 0.f),
                                                                {1.f, 0.f, 0.f}, 10.f);
      ASSERT_TRUE(hit.has_value());
      EXPECT_EQ(hit->object->tag(), cast::kWheelTag);
      // The hit names the wheel as object but the car's own body as rigid body, so code that
      // pushes what a ray hits moves the whole car.
      EXPECT_EQ(hit->rigidBody, car.get<gx::RigidBody>());
      auto* vehicle = car.get<gx::Vehicle>();
      EXPECT_EQ(vehicle->wheels().size(), wheels.size());
      EXPECT_EQ(vehicle->groundedWheelCount(), static_cast<int>(wheels.size()));
      EXPECT_LT(vehicle->speed(), 0.2f) << "still moving: the springs do not carry it";
      // The y of the up axis is the cosine of the tilt, so a tolerance of 0.01 allows a lean of
      // about 8 degrees.
      EXPECT_NEAR(gx::math::up(car.transform().rotation()).y, 1.f, 0.01f);
    }
  }
}

TEST(CastTemplates, GearAndAccessoriesWaitHiddenForTheBehaviourToShowThem) {
  gx::test::CastWorld w;
  Object& man = w.copy(w.cast.pedestrian(1, 1));
  Object& popo = w.copy(w.cast.police(1));
  Object& car = w.copy(w.cast.car(gx::CarKind::Muscle));
  Object& launcher = w.copy(w.cast.weapon(gx::WeaponKind::Launcher));
  Object& grenade = w.copy(w.cast.weapon(gx::WeaponKind::Grenade));
  Object& tv = w.copy(w.cast.tv());
  // One expected state: the part at path under root, and whether it starts active. The roots are
  // copies that live in the world above, so w has to outlast the table.
  struct Shown {
    Object* root;
    std::string path;
    bool active;
  };
  std::vector<Shown> table = {
      {&man, "HitTrigger", true},
      {&popo, "HitTrigger", true},
      {&popo, "Hips/Spine/Head/Cap", true},
      {&popo, "Hips/Spine/UpperArm.R/LowerArm.R/Bat", true},
      {&popo, "Hips/Spine/UpperArm.R/LowerArm.R/Pistol", false},
      {&car, "Man", false},
      {&car, "Deer", false},
      {&launcher, "Muzzle", false},
      {&launcher, "LoadedRocket", true},
      {&grenade, "HandGrenade", true},
      {&tv, "Screen", false},
  };
  using Names = std::span<const std::string_view>;
  // Wrapping the four lists in spans gives them one type, so a single loop can walk them whatever
  // their lengths.
  for (Names group : {Names(gx::PersonModel::kHeadwear), Names(gx::PersonModel::kEyewear),
                      Names(gx::PersonModel::kMoustaches), Names(gx::PersonModel::kBeards)}) {
    // A new pedestrian carries the full choice of accessories with none switched on. Adding a name
    // to one of the lists is enough to have it checked here.
    for (std::string_view name : group) table.push_back({&man, "Hips/Spine/Head/" + std::string(name), false});
  }
  for (const Shown& s : table) {
    SCOPED_TRACE(s.root->name() + "/" + s.path);
    EXPECT_EQ(at(*s.root, s.path).activeSelf(), s.active);
  }
  EXPECT_EQ(tv.child(0), tv.findChild("Screen")) << "the cassette's secret shows the TV's first child";
  EXPECT_EQ(popo.findChild("Hips/Spine/Head/Hat"), nullptr) << "officers wear their cap only";
}

// Gathers the distinct meshes under the given roots. Meshes are told apart by address, so two with
// equal contents count as two, which is what makes a missed share visible.
std::set<const gx::Mesh*> meshesOf(const std::vector<Object*>& roots) {
  std::set<const gx::Mesh*> out;
  for (Object* r : roots) {
    for (gx::MeshRenderer* m : r->getAllInChildren<gx::MeshRenderer>(true)) out.insert(m->mesh.get());
  }
  return out;
}

TEST(CastTemplates, CopiesShareTheirMeshesSoACrowdDrawsInstanced) {
  gx::test::CastWorld w;
  std::vector<Object*> crowd;
  for (int i = 0; i < 100; ++i) {
    // In each ten, the first nine are pedestrians and the last is an officer. So crowd[0] is a
    // pedestrian and crowd[9] the first officer, and those two stand for both kinds in the
    // comparison below.
    Object& source = i % 10 == 9 ? w.cast.police(i) : w.cast.pedestrian(i, i);
    crowd.push_back(&w.copy(source, {static_cast<float>(i), 0.f, 0.f}));
  }
  // Outfits and skins are materials: a hundred people use no more meshes than two.
  EXPECT_EQ(meshesOf(crowd), meshesOf({crowd[0], crowd[9]}));

  std::vector<Object*> traffic;
  for (int i = 0; i < 20; ++i) traffic.push_back(&w.copy(w.cast.car(gx::CarKind::Taxi, gx::CarRole::Traffic)));
  // Sizes are enough here: the first car is part of the traffic, so its meshes are a subset of the
  // whole, and equal counts mean equal sets.
  EXPECT_EQ(meshesOf(traffic).size(), meshesOf({traffic.front()}).size());
}

TEST(CastTemplates, ATreeIsPlainerTheFartherItStandsAndKeepsItsShape) {
  gx::test::CastWorld w;
  const auto* tree = w.copy(w.cast.tree()).get<gx::MeshRenderer>();
  ASSERT_NE(tree, nullptr);
  // The mesh at distance 0 is the reference for shape throughout; faces moves on with each step.
  const gx::Mesh& near = *tree->meshAt(0.f);
  size_t faces = near.indices.size();
  std::set<const gx::Mesh*> seen{&near};
  for (float distance : {60.f, 120.f}) {
    SCOPED_TRACE(distance);
    const gx::Mesh& far = *tree->meshAt(distance);
    // insert reports false for a mesh already in the set, which catches a tree that uses one mesh
    // at two of the distances.
    EXPECT_TRUE(seen.insert(&far).second) << "no plainer mesh from here on";
    // The index count stands in for the face count. It has to drop at both steps, from 0 to 60 and
    // again from 60 to 120.
    EXPECT_LT(far.indices.size(), faces);
    faces = far.indices.size();
    // A plainer crown that shrank or grew would pop as the player walks up to it.
    for (int axis = 0; axis < 3; ++axis) {
      // Compared with the nearest mesh and not with the previous one, so small differences can't
      // add up from step to step.
      EXPECT_NEAR(far.bounds().min[axis], near.bounds().min[axis], 0.25f) << axis;
      EXPECT_NEAR(far.bounds().max[axis], near.bounds().max[axis], 0.25f) << axis;
    }
  }
}

}  // namespace
