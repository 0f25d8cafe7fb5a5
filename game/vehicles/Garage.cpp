#include "game/vehicles/Garage.h"

#include <algorithm>

#include "engine/core/Managers.h"
#include "engine/core/Object.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/vehicle/Vehicle.h"
#include "game/startup/MyPlayerPrefs.h"
#include "game/vehicles/CarScene.h"
#include "game/vehicles/GaragePoint.h"

std::string Garage::key() const {
  return MyPlayerPrefs::GarageKey(garageId);
}

void Garage::onStart() {
  const int kind = runtime().prefs().getInt(key(), 0);
  const CarScene* scene = gx::need<CarScene>();
  const auto& cars = scene ? scene->GarageCars() : std::vector<gx::Ref<gx::Object>>{};
  // Whatever it holds from the start is what a save keeps, even if no car ever stirs: the
  // car it placed, or none, so that an empty garage is not saved as one holding the first kind.
  if (kind < 0 || static_cast<size_t>(kind) >= cars.size() || !cars[static_cast<size_t>(kind)]) {
    parkedCar = kEmpty;
    return;
  }
  const GaragePoint* point = object().getInChildren<GaragePoint>();
  const gx::Transform& at = point ? point->transform() : transform();
  gx::Object& car = object().world().instantiate(*cars[static_cast<size_t>(kind)], at.position(), at.rotation());
  car.setActive(true);
  parkedCar = kind;
}

// The collider's own object may be the car's root or one of its parts.
gx::Object* Garage::carOf(gx::Collider& other) {
  if (other.object().tag() != "Car") return nullptr;
  for (gx::Object* o = other.object().parent(); o; o = o->parent())
    if (o->get<gx::Vehicle>()) return o;
  return other.object().get<gx::Vehicle>() ? &other.object() : nullptr;
}

void Garage::onTriggerEnter(gx::Collider& other) {
  gx::Object* car = carOf(other);
  if (!car) return;
  std::erase_if(inside_, [car](const gx::Ref<gx::Object>& o) { return !o || o.get() == car; });
  inside_.push_back(*car);
  parkedCar = car->get<gx::Vehicle>()->id;
}

void Garage::onTriggerExit(gx::Collider& other) {
  gx::Object* car = carOf(other);
  if (!car) return;
  // A car switched off where it stands (its proxy does that once the player has walked away
  // and no longer sees it) has not left: it is what the next save must keep. A car taken
  // away, or driven out, has.
  if (!car->removing() && !car->activeInHierarchy()) return;
  std::erase_if(inside_, [car](const gx::Ref<gx::Object>& o) { return !o || o.get() == car; });
  const gx::Vehicle* still = inside_.empty() ? nullptr : inside_.back()->get<gx::Vehicle>();
  parkedCar = still ? still->id : kEmpty;
}

void Garage::SaveParkedCar() { runtime().prefs().setInt(key(), parkedCar); }
