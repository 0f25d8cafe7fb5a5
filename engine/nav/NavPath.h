#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace gx {

// A route over the nav mesh: the corners of the shortest line from start to end. Not found
// (no corners) when the end cannot be reached at all.
struct NavPath {
  bool found = false;
  std::vector<glm::vec3> corners;

  float length() const;
};

}  // namespace gx
