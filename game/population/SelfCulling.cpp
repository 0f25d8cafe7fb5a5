/*
 * Reads the culling flag once, at start; an object without a vehicle is passed over.
 */
#include "game/population/SelfCulling.h"

#include "engine/core/Object.h"
#include "engine/vehicle/Vehicle.h"
#include "game/population/CarCuller.h"

void SelfCulling::onStart() {
  const gx::Vehicle* vehicle = object().get<gx::Vehicle>();
  if (vehicle && vehicle->culling) CarCuller::ForCar(object());
}
