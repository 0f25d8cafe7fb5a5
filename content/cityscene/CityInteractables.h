#pragma once

#include <glm/vec3.hpp>

namespace gx {

class Object;
class World;

// What the city's props do when shot or found: music boxes play one of the jukebox tunes,
// the gun shop's switch turns the lamp on its ceiling on and off, the TV's screen goes on and
// off, and the hidden cassette switches the TV on when it is carried there.
class CityInteractables {
 public:
  static void musicBox(Object& prop);
  // `light` is where the lamp hangs; the switch's own "Lamp" is moved there.
  static void lightSwitch(Object& prop, glm::vec3 light);
  static void tv(World& world, Object& tv);
  static void cassette(Object& cassette);
};

}  // namespace gx
