#include "engine/vehicle/GroundFrame.h"

#include <glm/geometric.hpp>

#include "engine/core/Math.h"

namespace gx {

glm::quat GroundFrame::rotation() const { return math::lookRotation(forward, up); }

GroundFrame GroundFrame::compute(glm::vec3 position, glm::quat carRotation, std::span<const glm::vec3> contactNormals) {
  GroundFrame frame;
  frame.position = position;
  glm::vec3 sum(0.f);
  for (const glm::vec3& n : contactNormals) sum += n;
  // Normals of opposite slopes can cancel (a car straddling a ridge); then the car's up is
  // the best guess.
  frame.up = glm::length(sum) > 1e-4f ? glm::normalize(sum) : math::up(carRotation);
  glm::vec3 heading = math::forward(carRotation);
  heading -= frame.up * glm::dot(heading, frame.up);
  if (glm::length(heading) < 1e-4f) {
    // Nose straight along up (the car stands on its tail): take the heading from its right.
    heading = glm::cross(math::right(carRotation), frame.up);
  }
  frame.forward = glm::normalize(heading);
  return frame;
}

}  // namespace gx
