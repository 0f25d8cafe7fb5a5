#include "content/cityscene/CityCarBuilder.h"

#include <array>
#include <vector>

#include "content/cast/CastLibrary.h"
#include "content/cast/GarageCars.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/population/CarSpawner.h"
#include "game/population/Car_AI.h"
#include "game/vehicles/CarCatalog.h"
#include "game/vehicles/FenceBreaker.h"
#include "game/vehicles/MobileInputGet.h"

namespace gx {
namespace {

// What stands at the kerb, by garage id: everyday cars with fast ones, a bike, the armchair
// and the cart among them.
constexpr std::array kParked{0, 0, 8, 5, 1, 6, 2, 4, 10, 11, 12, 13, 15, 17, 19, 20, 22, 24, 27, 30, 36};
// What drives about: the workaday traffic.
constexpr std::array kTraffic{CarKind::Compact, CarKind::Taxi, CarKind::Muscle, CarKind::Bus};

// Any car, the player's or the traffic's, crashes through the fences it meets, and any can
// be taken: its driving input waits, switched off, until the player gets in.
Object& drivable(Object& car) {
  car.add<FenceBreaker>();
  car.add<MobileInputGet>().setEnabled(false);
  return car;
}

}  // namespace

void CityCarBuilder::build(World& world, Object& markers) {
  CastLibrary cast(world);
  auto& catalog = world.create("CarTemplates").add<CarCatalog>();
  for (int id = 0; id < GarageCars::kCount; ++id) catalog.garageCars.emplace_back(drivable(cast.garageCar(id)));
  const auto& g = catalog.garageCars;
  catalog.O_Lambo = g[1];
  catalog.O_driftCar = g[2];
  catalog.O_Rampy = g[3];
  catalog.O_Buggati = g[4];
  catalog.O_MuscleCar = g[5];
  catalog.O_Delorean = g[6];
  catalog.O_Formula = g[7];

  Object* spawns = markers.findChild("CarSpawns");
  if (!spawns || spawns->children().empty()) return;
  std::vector<Ref<Object>> parked, traffic;
  for (int id : kParked) parked.push_back(g[static_cast<size_t>(id)]);
  for (CarKind kind : kTraffic) {
    Object& car = drivable(cast.car(kind, CarRole::Traffic));
    car.add<Car_AI>();
    traffic.emplace_back(car);
  }
  for (Object* spot : spawns->children()) {
    auto& spawner = spot->add<CarSpawner>();
    if (Object* target = spot->findChild("Target")) {
      spawner.cars = traffic;
      spawner.aiTarget = *target;
    } else {
      spawner.cars = parked;
    }
  }
}

}  // namespace gx
