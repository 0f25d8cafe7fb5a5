#pragma once

#include <glm/vec3.hpp>
#include <string>

#include "content/city/CityPlan.h"

namespace gx {

class Object;
class World;

// The cast's prop templates the city copies, made once per build in the scene being built
// (so they leave with it), and the one way the city places a copy.
struct CityCastProps {
  Object* tree = nullptr;
  Object* lamp = nullptr;
  Object* bench = nullptr;
  Object* money = nullptr;
  Object* crate = nullptr;
  Object* barrel = nullptr;
  Object* cone = nullptr;
  Object* ammoShelf = nullptr;
  Object* grenadeCrate = nullptr;
  Object* tv = nullptr;
  Object* cassette = nullptr;
  Object* musicBox = nullptr;
  Object* lightSwitch = nullptr;
  Object* houseDoor = nullptr;

  static CityCastProps make(World& world);

  // A copy under `parent` standing at the placement, turned by its yaw.
  static Object& place(World& world, const Object& source, Object* parent, const CityPlan::Placement& at,
                       std::string name = {});
};

}  // namespace gx
