/*
 * Advances an angle by frame time and derives the position afresh from it, so rounding errors in
 * position do not pile up.
 */
#include "engine/render/OrbitingCamera.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace gx {

void OrbitingCamera::onFrame() {
  angle = math::repeat(angle + degreesPerSecond * runtime().time().deltaTime(), 360.f);
  place();
}

void OrbitingCamera::place() {
  // Angle 0 is on +z, 90 on +x.
  const float a = angle * math::kDegToRad;
  transform().setPosition(centre + glm::vec3(std::sin(a) * radius, height, std::cos(a) * radius));
  transform().lookAt(centre);
}

}  // namespace gx
