#pragma once

#include <glm/vec3.hpp>

namespace gx {

class Object;

// What the city's props tagged "Act" do when shot: music boxes play one of the jukebox
// tunes, the gun shop's switch turns the lamp on its ceiling on and off.
class CityInteractables {
 public:
  static void musicBox(Object& prop);
  // `light` is where the lamp hangs; the switch's own "Lamp" is moved there.
  static void lightSwitch(Object& prop, glm::vec3 light);
};

}  // namespace gx
