/*
 * After each frame this eases the camera towards a point behind and above the target car, then
 * aims it one metre above the car's position.
 */
#include "engine/vehicle/FollowCamera.h"

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/vehicle/Vehicle.h"

namespace gx {

void FollowCamera::onAfterFrame() {
  Vehicle* car = target.get();
  if (!car) return;
  const glm::vec3 heading = car->groundFrame().forward;
  // Dropping the vertical part keeps slopes from tilting the offset; a heading straight up or down
  // leaves nothing to normalize, so +Z stands in.
  glm::vec3 flat(heading.x, 0.f, heading.z);
  flat = glm::length(flat) > 1e-3f ? glm::normalize(flat) : glm::vec3(0.f, 0.f, 1.f);
  const glm::vec3 at = car->transform().position();
  const glm::vec3 wanted = at - flat * (distance + car->cameraDistance) + glm::vec3(0.f, height + car->cameraHeight, 0.f);
  const float dt = runtime().time().deltaTime();
  Transform& t = transform();
  t.setPosition(math::lerp(t.position(), wanted, 6.f * dt));
  t.setRotation(math::lookRotation(at + glm::vec3(0.f, 1.f, 0.f) - t.position()));
}

}  // namespace gx
