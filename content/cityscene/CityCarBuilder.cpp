#include "content/cityscene/CityCarBuilder.h"

#include <array>
#include <vector>

#include "content/cast/CastLibrary.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/population/CarSpawner.h"
#include "game/vehicles/FenceBreaker.h"

namespace gx {
namespace {

// What stands at the kerb: everyday cars with a few of the fast ones among them.
constexpr std::array kParked{CarKind::Compact, CarKind::Compact, CarKind::Taxi,     CarKind::Muscle,
                             CarKind::Lambo,   CarKind::Delorean, CarKind::Drift,   CarKind::Buggati};
// What drives about: the workaday traffic.
constexpr std::array kTraffic{CarKind::Compact, CarKind::Taxi, CarKind::Muscle, CarKind::Bus};

std::vector<Ref<Object>> templates(CastLibrary& cast, const auto& kinds, CarRole role) {
  std::vector<Ref<Object>> made;
  for (CarKind kind : kinds) {
    Object& car = cast.car(kind, role);
    // Any car, the player's or the traffic's, crashes through the fences it meets.
    car.add<FenceBreaker>();
    made.emplace_back(car);
  }
  return made;
}

}  // namespace

void CityCarBuilder::build(World& world, Object& markers) {
  Object* spawns = markers.findChild("CarSpawns");
  if (!spawns || spawns->children().empty()) return;
  CastLibrary cast(world);
  const std::vector<Ref<Object>> parked = templates(cast, kParked, CarRole::Drivable);
  const std::vector<Ref<Object>> traffic = templates(cast, kTraffic, CarRole::Traffic);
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
