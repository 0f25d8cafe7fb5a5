#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <span>

namespace gx {

// The car's frame relative to what it stands on: up is the average normal under the
// grounded wheels (the car's own up when none touches), forward the car's heading made
// perpendicular to that up. The chase camera leans with it instead of with body roll.
struct GroundFrame {
  glm::vec3 position{0.f};
  glm::vec3 up{0.f, 1.f, 0.f};
  glm::vec3 forward{0.f, 0.f, 1.f};

  glm::quat rotation() const;

  static GroundFrame compute(glm::vec3 position, glm::quat carRotation, std::span<const glm::vec3> contactNormals);
};

}  // namespace gx
