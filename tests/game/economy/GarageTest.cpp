/*
 * Checks that a garage remembers the kind of car left inside and puts one like it there on the
 * next visit. Cars are moved in and out of the garage's trigger volume, and parkedCar is read
 * after each move. What survives is tested by saving, restarting the fixture and furnishing the
 * new world again, since the car kinds and the garage are built by the test itself.
 */
#include <gtest/gtest.h>

#include "engine/physics/RigidBody.h"
#include "engine/vehicle/Vehicle.h"
#include "game/vehicles/Garage.h"
#include "tests/game/economy/ShopFixture.h"

namespace {

using gx::test::ShopFixture;

// Six kinds of car on the director's list, each a body with a part tagged "Car"; and garage 2
// with its volume on the floor at x = 20.
struct GarageFixture {
  GarageFixture() { furnish(); }

  void furnish() {
    std::vector<gx::Ref<gx::Object>>& kinds = GameManager::Instance->garageCars;
    // Cleared first because furnish() runs again after a restart; kind k must stay at index k,
    // where car() looks it up.
    kinds.clear();
    for (int k = 0; k < 6; ++k) {
      gx::Object& car = f.world().createTemplate("Car_" + std::to_string(k));
      car.add<gx::RigidBody>().setMass(1000.f);
      car.add<gx::Vehicle>().id = k;
      gx::Object& body = f.world().create("Body", &car);
      body.setTag("Car");
      body.add<gx::BoxCollider>().setSize({1.8f, 1.f, 4.f});
      kinds.emplace_back(car);
    }
    gx::Object& o = f.world().create("Garage_2");
    o.setTag("Garage");
    o.transform().setPosition({20.f, 1.2f, 0.f});
    auto& box = o.add<gx::BoxCollider>();
    // Centred at x = 20 and 4 m wide, the volume runs from 18 to 22, so cars at 40 or 60 are well
    // outside.
    box.setSize({4.f, 2.4f, 6.f});
    box.setIsTrigger(true);
    garage = o.add<Garage>();
    garage->garageId = 2;
    f.inventory().garages = {garage};
    // Time for the garage to place its car and for the trigger to notice it.
    f.ctx.simulate(0.3);
  }

  gx::Object& car(int kind, float x) {
    gx::Object& c = f.world().instantiate(*GameManager::Instance->garageCars[static_cast<size_t>(kind)],
                                          glm::vec3(x, 0.6f, 0.f), glm::quat(1.f, 0.f, 0.f, 0.f));
    f.ctx.simulate(0.3);
    return c;
  }
  void move(gx::Object& c, float x) {
    c.transform().setPosition({x, 0.6f, 0.f});
    f.ctx.simulate(0.3);
  }
  int placed() {
    int n = 0;
    for (const auto& root : f.world().roots()) n += root->name().rfind("Car_", 0) == 0 && root->activeSelf();
    return n;
  }

  // Declared before garage, so it is built first and destroyed last, after the Ref that points
  // into its world.
  ShopFixture f;
  gx::Ref<Garage> garage;
};

TEST(Garage, KeepsTheKindOfTheLastCarInAndPlacesItNextTime) {
  GarageFixture g;
  // Never saved: the first kind stands there, and the garage knows it placed it.
  EXPECT_EQ(g.placed(), 1);
  EXPECT_EQ(g.garage->parkedCar, 0);
  // Made outside and then moved in, so that the garage sees a car arrive.
  gx::Object& five = g.car(5, 40.f);
  g.move(five, 20.f);
  EXPECT_EQ(g.garage->parkedCar, 5);
  g.f.inventory().SaveGameAll();
  // The key ends in the garage's id, and the default of -1 cannot be mistaken for kind 5.
  EXPECT_EQ(g.f.rt().prefs().getInt("GC2", -1), 5);

  g.f.restart();
  g.furnish();
  ASSERT_EQ(g.placed(), 1);
  EXPECT_EQ(g.garage->parkedCar, 5);
  bool kindFive = false;
  for (const auto& root : g.f.world().roots())
    if (auto* v = root->get<gx::Vehicle>(); v && root->name().rfind("Car_", 0) == 0) kindFive = v->id == 5;
  EXPECT_TRUE(kindFive);
}

TEST(Garage, OneCarLeavingWhileAnotherStaysKeepsTheOneInside) {
  GarageFixture g;
  gx::Object* first = nullptr;
  for (const auto& root : g.f.world().roots())
    if (root->name().rfind("Car_", 0) == 0) first = root.get();
  ASSERT_NE(first, nullptr);
  gx::Object& three = g.car(3, 40.f);
  g.move(three, 20.f);
  EXPECT_EQ(g.garage->parkedCar, 3);
  // When the last arrival leaves, the garage falls back to the car still inside, and reports empty
  // only once that one has gone too.
  g.move(three, 40.f);
  EXPECT_EQ(g.garage->parkedCar, 0) << "the placed car is still inside";
  g.move(*first, 60.f);
  EXPECT_EQ(g.garage->parkedCar, Garage::kEmpty);
  g.f.inventory().SaveGameAll();
  g.f.restart();
  g.furnish();
  // An emptied garage differs from one never saved, which would be given the first kind.
  EXPECT_EQ(g.placed(), 0);
  EXPECT_EQ(g.garage->parkedCar, Garage::kEmpty) << "an empty garage stays empty through the next save";

  // A part tagged "Car" on something that is no car changes nothing.
  gx::Object& crate = g.f.world().create("Crate");
  // The crate has a rigid body and a tagged part as a car does, but no Vehicle, which is where a
  // car's kind comes from.
  crate.add<gx::RigidBody>();
  gx::Object& part = g.f.world().create("Part", &crate);
  part.setTag("Car");
  part.add<gx::BoxCollider>();
  crate.transform().setPosition({20.f, 0.6f, 0.f});
  g.f.ctx.simulate(0.3);
  EXPECT_EQ(g.garage->parkedCar, Garage::kEmpty);
}

TEST(Garage, ACarSwitchedOffInsideIsStillParkedAndOneTakenAwayIsNot) {
  GarageFixture g;
  gx::Object& four = g.car(4, 40.f);
  g.move(four, 20.f);
  ASSERT_EQ(g.garage->parkedCar, 4);
  // Out of the player's sight, a car is switched off where it stands.
  four.setActive(false);
  // Being switched off must not count as driving out, or cars out of sight would be lost from the
  // save.
  g.f.ctx.simulate(0.3);
  EXPECT_EQ(g.garage->parkedCar, 4);
  four.setActive(true);
  g.f.ctx.simulate(0.3);
  EXPECT_EQ(g.garage->parkedCar, 4);
  for (const auto& root : g.f.world().roots())
    if (root->name().rfind("Car_", 0) == 0 && root.get() != &four) g.move(*root, 60.f);
  EXPECT_EQ(g.garage->parkedCar, 4) << "the first kind drove off; four is still in";
  // Destroying the car, unlike switching it off, does empty the garage, although it never drove
  // out.
  g.f.world().destroy(four);
  g.f.ctx.simulate(0.3);
  EXPECT_EQ(g.garage->parkedCar, Garage::kEmpty);
}

}  // namespace
