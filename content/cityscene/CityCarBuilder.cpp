#include "content/cityscene/CityCarBuilder.h"

#include <array>
#include <vector>

#include "content/cast/CastLibrary.h"
#include "content/cast/CastTags.h"
#include "content/cast/GarageCars.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/vehicle/Vehicle.h"
#include "game/population/CarSpawner.h"
#include "game/population/CarCuller.h"
#include "game/population/Car_AI.h"
#include "game/population/SelfCulling.h"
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
// be taken: its driving input waits, switched off, until the player gets in. Tilt air
// control starts off with stunt mode, so the stunt button and the car agree from the first
// drive.
Object& drivable(Object& car) {
  car.add<FenceBreaker>();
  auto& input = car.add<MobileInputGet>();
  input.useAccelerometer = false;
  input.setEnabled(false);
  car.add<SelfCulling>();
  return car;
}

// The stand-in a parked car leaves while it is switched off: a box round the biggest car
// at the kerb that is never drawn, on the cars' layer so it is seen exactly as far as they
// are.
Object& cullerCube(World& world) {
  Object& cube = world.createTemplate("CullerCube");
  cube.setLayer(cast::kCarLayer);
  auto& box = cube.add<MeshRenderer>(Mesh::box({2.6f, 5.f, 6.5f}), nullptr);
  box.drawn = false;
  box.castShadows = false;
  cube.add<CarCuller>();
  return cube;
}

}  // namespace

void CityCarBuilder::build(World& world, Object& markers) {
  CastLibrary cast(world);
  auto& catalog = world.create("CarTemplates").add<CarCatalog>();
  // The garage's cars stand at the kerb and are delivered: they switch themselves off when
  // far or unseen. Traffic must keep driving round the block unseen, so only the distance
  // switches it.
  for (int id = 0; id < GarageCars::kCount; ++id) {
    Object& car = drivable(cast.garageCar(id));
    car.get<Vehicle>()->culling = true;
    catalog.garageCars.emplace_back(car);
  }
  catalog.cullerCube = cullerCube(world);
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
