/*
 * Turns and moves its own transform each frame, stepping along the already turned forward so that
 * steering takes effect in the same frame.
 */
#include "game/vehicles/CamMove.h"

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"

void CamMove::onFrame() {
  const gx::Input& in = runtime().input();
  const float step = runtime().time().fixedDeltaTime();
  gx::Transform& t = transform();
  const glm::quat turned = t.rotation() * glm::angleAxis(kTurnRate * step * in.axis("Horizontal") * gx::math::kDegToRad,
                                                         glm::vec3(0.f, 1.f, 0.f));
  t.setPositionAndRotation(t.position() + gx::math::forward(turned) * (kSpeed * step * in.axis("Vertical")), turned);
}
