/*
 * Holds the garage cars in a constant table whose index is the car's id, and derives a car's
 * design and name from it. design() starts from the kind's measurements and lays the entry's
 * paint, accent and top speed over them; power and grip stay in the entry, to be read through
 * all(). Since ids are positions, moving an entry renumbers cars and can change their names.
 */
#include "content/cast/GarageCars.h"

#include <array>

#include "content/cast/CastPalette.h"

namespace gx {

using namespace cast;

namespace {

using K = CarKind;

// Variants trade a little: more power for a twitchier tail, more grip for less top speed.
constexpr std::array<GarageCar, GarageCars::kCount> kCars{{
    {K::Compact, rgb(90, 160, 210), kLightGrey, 1.f, 1.f, 1.f},          // 0
    {K::Lambo, rgb(245, 170, 20), kBlack, 1.f, 1.f, 1.f},               // 1
    {K::Drift, kWhite, rgb(230, 50, 120), 1.f, 1.f, 1.f},               // 2
    {K::Rampy, rgb(120, 60, 170), kYellow, 1.f, 1.f, 1.f},              // 3
    {K::Buggati, rgb(40, 80, 200), rgb(25, 30, 45), 1.f, 1.f, 1.f},     // 4
    {K::Muscle, rgb(190, 30, 35), kWhite, 1.f, 1.f, 1.f},               // 5
    {K::Delorean, rgb(175, 180, 185), kBlack, 1.f, 1.f, 1.f},           // 6
    {K::Formula, rgb(220, 25, 25), kWhite, 1.f, 1.f, 1.f},              // 7
    {K::Taxi, rgb(250, 200, 30), kBlack, 1.f, 1.f, 1.f},                // 8
    {K::Bus, rgb(230, 90, 40), rgb(240, 240, 235), 1.f, 1.f, 1.f},      // 9
    {K::Bike, rgb(210, 40, 40), kBlack, 1.f, 1.f, 1.f},                 // 10
    {K::Compact, rgb(70, 170, 90), kWhite, 1.1f, 1.f, 1.05f},           // 11
    {K::Compact, rgb(200, 50, 50), kLightGrey, 1.25f, 1.05f, 1.1f},     // 12
    {K::Lambo, rgb(90, 200, 60), kBlack, 1.1f, 1.05f, 1.f},             // 13
    {K::Lambo, kBlack, rgb(240, 200, 40), 1.2f, 0.95f, 1.05f},          // 14
    {K::Drift, rgb(250, 220, 40), kBlack, 1.1f, 0.9f, 1.f},             // 15
    {K::Muscle, kBlack, rgb(230, 120, 30), 1.3f, 0.95f, 1.05f},         // 16
    {K::Muscle, rgb(40, 90, 190), kWhite, 1.1f, 1.f, 1.f},              // 17
    {K::Buggati, rgb(230, 185, 60), kBlack, 1.35f, 1.1f, 1.1f},         // 18: the free car of the cheat
    {K::Delorean, rgb(220, 180, 90), kBlack, 1.1f, 1.f, 1.05f},         // 19
    {K::Taxi, rgb(60, 160, 80), kWhite, 1.05f, 1.f, 1.f},               // 20
    {K::Formula, rgb(40, 90, 200), kYellow, 1.f, 1.05f, 1.f},           // 21
    {K::Bike, kBlack, rgb(240, 120, 30), 1.15f, 1.f, 1.05f},            // 22
    {K::Rampy, rgb(240, 120, 30), kBlack, 1.1f, 1.f, 1.f},              // 23
    {K::Compact, rgb(240, 140, 180), kWhite, 1.f, 1.05f, 1.f},          // 24
    {K::Lambo, rgb(130, 50, 180), kWhite, 1.15f, 1.f, 1.05f},           // 25
    {K::Drift, kBlack, rgb(60, 200, 220), 1.2f, 0.9f, 1.f},             // 26
    {K::Muscle, rgb(50, 130, 70), kYellow, 1.15f, 1.f, 1.f},            // 27
    {K::Buggati, rgb(180, 20, 30), kBlack, 1.1f, 1.f, 1.05f},           // 28
    {K::Bus, rgb(40, 110, 200), kWhite, 1.1f, 1.f, 1.1f},               // 29
    {K::Chair, rgb(120, 40, 60), kWood, 1.f, 1.f, 1.f},                 // 30
    {K::Formula, rgb(250, 210, 30), kBlack, 1.1f, 1.f, 1.05f},          // 31
    {K::Bike, rgb(60, 170, 80), kWhite, 1.05f, 1.05f, 1.f},             // 32
    {K::Delorean, kBlack, rgb(220, 40, 40), 1.15f, 1.f, 1.f},           // 33
    {K::Taxi, kBlack, rgb(250, 200, 30), 1.1f, 1.f, 1.05f},             // 34
    {K::Drift, rgb(40, 120, 220), kWhite, 1.1f, 0.95f, 1.f},            // 35
    {K::Cart, kWhite, rgb(60, 150, 80), 1.f, 1.f, 1.f},                 // 36: the park cart
}};

}  // namespace

// A view of the static table, indexed by id and valid for the whole run.
std::span<const GarageCar> GarageCars::all() { return kCars; }

CarDesign GarageCars::design(int id) {
  // at() throws std::out_of_range for a bad id; a negative one turns into a huge size_t and throws
  // too.
  const GarageCar& car = kCars.at(static_cast<size_t>(id));
  CarDesign d = CarModel::design(car.kind);
  d.paint = car.paint;
  d.accent = car.accent;
  // The entry holds a factor, not a speed: id 18 with 1.1 ends 10 percent above its kind, id 1
  // with 1 stays equal to it.
  d.topSpeed *= car.top;
  return d;
}

std::string GarageCars::name(int id) {
  const CarKind kind = kCars.at(static_cast<size_t>(id)).kind;
  // Looks for an earlier entry of the same kind. For id 13 it meets the Lambo at id 1 and adds
  // "_13"; for id 1 it sees just the Compact at 0 and falls through to the bare name. Id 30 is the
  // sole Chair, so it has no suffix.
  for (int i = 0; i < id; ++i) {
    // Plain indexing is in range here, as i is below an id that at() has already accepted.
    if (kCars[static_cast<size_t>(i)].kind == kind) return std::string(CarModel::design(kind).name) + "_" + std::to_string(id);
  }
  return std::string(CarModel::design(kind).name);
}

}  // namespace gx
