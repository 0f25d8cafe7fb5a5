#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "content/cityscene/CityScene.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/vehicle/Vehicle.h"
#include "game/director/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/vehicles/Garage.h"
#include "game/vehicles/MobileInputGet.h"
#include "tests/support/CityFixture.h"

namespace {

glm::vec2 flat(glm::vec3 v) { return {v.x, v.z}; }

// The real city on one data folder, started again as often as a test likes, and the player
// parking in its garage 3 as he would: to a car's door, F, the touch pedals and wheel, F.
class CityGarage : public gx::test::CityFixture {
 protected:
  static constexpr int kGarage = 3;

  CityGarage() : CityFixture(Character::Unpicked) { findTheGarage(); }

  // The game started again on the same data folder, and the garage found in it anew.
  void restart() {
    start();
    findTheGarage();
  }
  void findTheGarage() {
    const gx::CityPlan& plan = *gx::CityScene::Instance->plan;
    for (const gx::CityPlan::Garage& g : plan.garages) {
      if (g.id != kGarage) continue;
      const gx::CityPlan::Building& b = plan.buildings[static_cast<size_t>(g.building)];
      door_ = flat(b.door);
      out_ = b.front;
      parking_ = flat(g.parking.position);
      for (const gx::CityPlan::Road& road : plan.roads)
        if (road.area.contains(door_ + out_ * 9.f)) road_ = &road;
    }
    gx::Object* o = rt().world().find(fmt::format("Garage_{}", kGarage));
    garage_ = o ? o->get<Garage>() : nullptr;
  }

  GameManager& gm() { return *GameManager::Instance; }
  gx::Object& driven() { return gm().carToDrive->object(); }

  // On foot to `at`, looking toward `toward`, then to the door of the nearest car and in.
  void getInNearest(glm::vec2 at, glm::vec2 toward) {
    const glm::vec2 d = toward - at;
    ASSERT_TRUE(cmd(fmt::format("teleport {} 1.2 {} {} 0", at.x, at.y, std::atan2(d.x, d.y) * gx::math::kRadToDeg)).ok);
    run(0.4);
    ASSERT_TRUE(cmd("tp car nearest").ok);
    run(0.3);
    pressF();
    ASSERT_TRUE(gm().InTheCar);
  }

  void set(const char* control, float value, float& last) {
    if (value == last) return;
    ASSERT_TRUE(cmd(fmt::format("drive {} {}", control, value)).ok);
    last = value;
  }

  // The car the player sits in through each point in turn at about `pace` m/s, steered and
  // driven through the touch controls as a careful player would, and stopped at the last.
  // False if it does not get there in time.
  bool driveThrough(const std::vector<glm::vec2>& points, float pace) {
    float steer = 0.f, accel = 0.f, brake = 0.f;
    size_t next = 0;
    const gx::Vehicle& car = *driven().get<gx::Vehicle>();
    for (int tick = 0; tick < 60 * 40 && next < points.size(); ++tick) {
      const glm::vec2 at = flat(car.position());
      const glm::vec2 ahead = glm::normalize(flat(gx::math::forward(driven().transform().rotation())));
      const glm::vec2 right{ahead.y, -ahead.x};
      const glm::vec2 to = points[next] - at;
      const bool last = next + 1 == points.size();
      if (glm::length(to) < (last ? 1.f : 2.5f)) {
        ++next;
        continue;
      }
      const float off = std::atan2(glm::dot(to, right), glm::dot(to, ahead)) * gx::math::kRadToDeg;
      const float wanted = last ? std::min(pace, 0.6f + 0.6f * glm::length(to)) : pace;
      const float v = car.forwardSpeed();
      set("steer", std::round(std::clamp(off / 30.f, -1.f, 1.f) * 10.f) / 10.f, steer);
      set("accel", v < wanted - 0.3f ? 1.f : 0.f, accel);
      // The brake only slows: held on a standing car it would reverse.
      set("brake", v > wanted + 1.f && v > 0.8f ? 1.f : 0.f, brake);
      run(1.0 / 60.0);
    }
    set("steer", 0.f, steer);
    set("accel", 0.f, accel);
    for (int tick = 0; tick < 60 * 3 && car.forwardSpeed() > 0.3f; ++tick) {
      set("brake", 1.f, brake);
      run(1.0 / 60.0);
    }
    set("brake", 0.f, brake);
    run(0.5);
    return next == points.size();
  }

  // A car of a kind other than the garage's first, standing in the street before the garage
  // and facing it; not a two-wheeler.
  gx::Object* carDownTheStreet() {
    gx::Object* best = nullptr;
    for (const auto& o : rt().world().roots()) {
      const MobileInputGet* m = o->get<MobileInputGet>();
      const gx::Vehicle* v = o->get<gx::Vehicle>();
      if (!m || !v || v->id == 0 || m->backWheel || o->tag() != "Car") continue;
      const glm::vec2 p = flat(o->transform().position());
      const glm::vec2 toDoor = door_ - p;
      const float facing = glm::dot(glm::normalize(flat(gx::math::forward(o->transform().rotation()))), glm::normalize(toDoor));
      if (!road_->area.contains(p) || facing < 0.9f || glm::length(toDoor) > 120.f) continue;
      if (!best || glm::length(toDoor) < glm::distance(door_, flat(best->transform().position()))) best = o.get();
    }
    return best;
  }

  gx::Object* carAtTheParkingPoint() {
    for (const auto& o : rt().world().roots())
      if (o->get<gx::Vehicle>() && o->tag() == "Car" && glm::distance(flat(o->transform().position()), parking_) < 1.5f)
        return o.get();
    return nullptr;
  }

  Garage* garage_ = nullptr;
  const gx::CityPlan::Road* road_ = nullptr;
  glm::vec2 door_{0.f}, out_{0.f}, parking_{0.f};
};

TEST_F(CityGarage, ACarDrivenInIsKeptBySavingAndStandsThereToTakeOutAfterARestart) {
  ASSERT_NE(garage_, nullptr);
  ASSERT_NE(road_, nullptr) << "the garage opens onto a street";
  EXPECT_EQ(garage_->parkedCar, 0) << "never saved: the first kind stands inside";

  // Out with the garage's own car, across the street and away down it.
  const glm::vec2 along = glm::normalize(glm::vec2(out_.y, -out_.x));
  getInNearest(door_ + out_ * 2.f, door_);
  ASSERT_LT(glm::distance(flat(driven().transform().position()), parking_), 1.5f) << "the car in the garage";
  ASSERT_TRUE(driveThrough({door_ + out_ * 4.f, door_ + out_ * 10.f, door_ + out_ * 12.f + along * 8.f,
                            door_ + out_ * 12.f + along * 22.f},
                           4.f));
  pressF();
  EXPECT_EQ(garage_->parkedCar, Garage::kEmpty);

  // In with a car of another kind from down the street: along the far lane, a wide turn, in.
  gx::Object* other = carDownTheStreet();
  ASSERT_NE(other, nullptr) << "a car stands in the garage's street, facing it";
  const glm::vec2 otherAt = flat(other->transform().position());
  const glm::vec2 toward = glm::dot(along, door_ - otherAt) > 0.f ? along : -along;
  getInNearest(otherAt - toward * 6.f, otherAt);
  ASSERT_EQ(&driven(), other);
  const int kind = other->get<gx::Vehicle>()->id;
  // Across from the door in the far lane, a quarter of the street's width beyond its centre.
  const glm::vec2 across = road_->axis == gx::CityPlan::Axis::EastWest ? glm::vec2(0.f, 1.f) : glm::vec2(1.f, 0.f);
  const float lane = road_->coord + glm::dot(out_, across) * road_->width * 0.25f;
  const glm::vec2 far = door_ + across * (lane - glm::dot(door_, across));
  const float r = 7.f;
  const glm::vec2 turnFrom = far - toward * r;
  ASSERT_TRUE(driveThrough({far - toward * 30.f, turnFrom, turnFrom + toward * r * 0.7071f - out_ * r * 0.2929f,
                            far - out_ * r, door_ - out_ * 2.f, parking_},
                           5.f));
  EXPECT_EQ(garage_->parkedCar, kind);
  pressF();
  EXPECT_FALSE(gm().InTheCar);

  // The player walks off to save elsewhere; out of his sight the car is switched off, which
  // is no leaving.
  const glm::vec2 away = door_ + out_ * 9.f + along * 150.f;
  ASSERT_TRUE(cmd(fmt::format("teleport {} 1.2 {} 0 0", away.x, away.y)).ok);
  run(1.0);
  EXPECT_FALSE(other->activeSelf());
  EXPECT_EQ(garage_->parkedCar, kind);
  ASSERT_TRUE(cmd("save").ok);
  EXPECT_EQ(rt().prefs().getInt(fmt::format("GC{}", kGarage), -1), kind);

  // The game started again: that kind stands in the garage, and drives out.
  restart();
  ASSERT_NE(garage_, nullptr);
  EXPECT_EQ(garage_->parkedCar, kind);
  gx::Object* kept = carAtTheParkingPoint();
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->get<gx::Vehicle>()->id, kind);
  getInNearest(door_ + out_ * 2.f, door_);
  EXPECT_EQ(&driven(), kept);
  ASSERT_TRUE(driveThrough({door_ + out_ * 4.f, door_ + out_ * 9.f}, 3.f));
  EXPECT_EQ(garage_->parkedCar, Garage::kEmpty) << "the garage knows it has gone";
}

}  // namespace
