#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace gx {

// What one physics step shows of a car's movement: all the stunt rules need, and something a
// test can script without a physics world.
struct VehicleMotion {
  glm::vec3 position{0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  glm::vec3 velocity{0.f};         // m/s, world
  glm::vec3 angularVelocity{0.f};  // rad/s, world
  int groundedWheels = 0;
  glm::vec3 worldUp{0.f, 1.f, 0.f};
};

}  // namespace gx
