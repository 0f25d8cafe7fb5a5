#pragma once

#include <span>
#include <string>

#include "content/cast/CarModel.h"

namespace gx {

// One car a garage can hold, by its garage id (the index in the list): a car kind in its
// own paint with its own feel on the road.
struct GarageCar {
  CarKind kind;
  glm::vec4 paint, accent;
  float power;  // times the kind's engine torque
  float grip;   // times the kind's tyre grip
  float top;    // times the kind's top speed
};

// The thirty-seven cars of the garages, the phone's deliveries and the free-car cheat. The
// first of each kind keeps the kind's own name and paint; the orderable seven sit at ids 1
// to 7, the cheat's car at 18 and the park cart last.
class GarageCars {
 public:
  static constexpr int kCount = 37;
  static constexpr int kCheatCar = 18;
  static constexpr int kCart = 36;

  static std::span<const GarageCar> all();
  // The kind's measurements in this car's paint and with its top speed.
  static CarDesign design(int id);
  // "O_Lambo" for the first Lambo, "O_Lambo_13" for the one at id 13.
  static std::string name(int id);
};

}  // namespace gx
