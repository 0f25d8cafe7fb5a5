/*
 * Has a CastLibrary make the prop templates in the given world and gathers plain, non-owning
 * pointers to them, which callers of place() then pass back in as the source to copy.
 */
#include "content/cityscene/CityCastProps.h"

#include "content/cast/CastLibrary.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace gx {

CityCastProps CityCastProps::make(World& world) {
  CastLibrary cast(world);
  CityCastProps p;
  p.tree = &cast.tree();
  p.lamp = &cast.streetLamp();
  p.bench = &cast.bench();
  p.money = &cast.moneyPickup();
  p.crate = &cast.crate();
  p.barrel = &cast.barrel();
  p.cone = &cast.trafficCone();
  p.ammoShelf = &cast.ammoShelf();
  p.grenadeCrate = &cast.grenadeCrate();
  p.tv = &cast.tv();
  p.cassette = &cast.cassette();
  p.musicBox = &cast.musicBox();
  p.lightSwitch = &cast.lightSwitch();
  p.houseDoor = &cast.houseDoor();
  return p;
}

Object& CityCastProps::place(World& world, const Object& source, Object* parent, const CityPlan::Placement& at,
                             std::string name) {
  // The yaw is in degrees about the vertical; pitch and roll stay zero.
  Object& copy = world.instantiate(source, at.position, math::euler({0.f, at.yaw, 0.f}), parent);
  // An empty name leaves the copy with whatever instantiate() called it.
  if (!name.empty()) copy.setName(std::move(name));
  return copy;
}

}  // namespace gx
