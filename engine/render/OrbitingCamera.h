#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace gx {

// Circles its object around a point, looking at it: the render sandbox's moving camera.
class OrbitingCamera : public Component {
 public:
  glm::vec3 centre{0.f};
  float radius = 30.f;
  float height = 14.f;
  float degreesPerSecond = 12.f;
  float angle = 0.f;

  void onStart() override { place(); }
  void onFrame() override;

 private:
  void place();
};

}  // namespace gx
