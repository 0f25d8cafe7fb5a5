/*
 * Switches a car on and off through a separate proxy object, which keeps running while the car
 * itself is inactive. A repeating call moves the proxy onto the car and checks the distance to the
 * player, while the visibility callbacks record whether the proxy is seen. Both routes end in one
 * switch, which refuses to turn off the player's own car.
 */
#include "game/population/CarCuller.h"

#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Managers.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/vehicle/Vehicle.h"
#include "game/director/GameManager.h"
#include "game/player/PlayerController.h"
#include "game/population/AIManager.h"
#include "game/vehicles/MobileInputGet.h"

namespace {

// How near a parked car wakes: the population's setting, or its usual distance.
float wakeDistance() {
  const AIManager* ai = gx::need<AIManager>();
  return ai ? static_cast<float>(ai->drivablesDist) : 100.f;
}

}  // namespace

CarCuller* CarCuller::ForCar(gx::Object& car) {
  const GameManager* gm = gx::need<GameManager>();
  if (!gm || !gm->cullerCube) {
    gx::Log::warn("CarCuller: the scene has no culler template; \"" + car.name() + "\" stays on");
    return nullptr;
  }
  gx::Object& proxy = car.world().instantiate(*gm->cullerCube, car.transform().position(), car.transform().rotation());
  proxy.setName(car.name() + "'s Cube");
  auto* culler = proxy.get<CarCuller>();
  if (!culler) {
    gx::Log::warn("CarCuller: the culler template has no CarCuller; \"" + car.name() + "\" stays on");
    car.world().destroy(proxy);
    return nullptr;
  }
  culler->car = car;
  const gx::Vehicle* vehicle = car.get<gx::Vehicle>();
  culler->IsCart = vehicle && vehicle->id == kCartGarageId;
  return culler;
}

// The name must match the string onStart passes to invokeRepeating.
void CarCuller::defineOperations(gx::Operations<CarCuller>& ops) { ops.add("SetPos", &CarCuller::SetPos); }

void CarCuller::onStart() {
  invokeRepeating("SetPos", kFollowPeriod, kFollowPeriod);
  // The car starts off; a later visibility callback or distance check wakes it.
  if (car) switchCar(false);
}

void CarCuller::SetPos() {
  if (!car) {
    // The car was taken away (blown up, cleared with the scene): nothing left to stand in for.
    object().world().destroy(object());
    return;
  }
  // Move first: distance() measures from the proxy, not from the car.
  transform().setPositionAndRotation(car->transform().position(), car->transform().rotation());
  CheckDistance();
}

float CarCuller::distance() const {
  const gx::Object* player = nullptr;
  if (const GameManager* gm = gx::need<GameManager>(); gm && gm->player) player = &gm->player->object();
  if (!player) player = object().world().findWithTag("Player");
  // Without a player every car counts as out of range, so the check switches it off.
  if (!player) return std::numeric_limits<float>::max();
  return glm::distance(transform().position(), player->transform().position());
}

void CarCuller::CheckDistance() {
  if (!car) return;
  const float limit = wakeDistance();
  if (distance() < limit) {
    // Near but unseen changes nothing here; onBecameInvisible has already done any switching off.
    if (InView) switchCar(true);
  } else {
    switchCar(false);
  }
}

void CarCuller::onBecameVisible() {
  const float limit = wakeDistance();
  if (car && distance() < limit) switchCar(true);
  // Set even when the car is too far to wake: seen at 150 m with a limit of 100, it comes on at
  // the first check within 100.
  InView = true;
}

void CarCuller::onBecameInvisible() {
  // Returning early leaves InView true, so later distance checks keep the cart on.
  if (IsCart && distance() < kCartKeepDistance) return;
  if (car) switchCar(false);
  InView = false;
}

bool CarCuller::isPlayersCar() const {
  const GameManager* gm = gx::need<GameManager>();
  return gm && gm->carToDrive && &gm->carToDrive->object() == car.get();
}

void CarCuller::switchCar(bool on) {
  // The car the player drives, or stands at the door of, is never taken from under him.
  if (!on && isPlayersCar()) return;
  if (car->activeSelf() != on) car->setActive(on);
}
