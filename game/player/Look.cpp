/*
 * Each frame turns touch drags into target angles, then moves the view toward them in two eased
 * steps. Dragging changes only pitch and yaw; fPitch and fYaw chase those, and the camera and its
 * parent are in turn slerped toward the chasing values. Turn skips both steps by writing targets,
 * chasing values and rotations together.
 */
#include "game/player/Look.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Managers.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/startup/ProgressManager.h"

void Look::onStart() {
  yaw = transform().eulerAngles().y;
  if (const ProgressManager* progress = gx::need<ProgressManager>()) sensitivity = progress->sensitivity;
  iniSensitivity = sensitivity;
}

void Look::onAfterFrame() { LookAround(); }

void Look::LookAround() {
  gx::Runtime& rt = runtime();
  const float dt = rt.time().deltaTime();
  // Whole-number division: a screen 1000 wide gives 333, and a touch must lie beyond that to turn
  // the view.
  const int lookLeft = rt.device().screen.x / 3;
  for (const gx::Touch& t : rt.input().touches()) {
    if (!(t.position.x > static_cast<float>(lookLeft)) || t.phase != gx::TouchPhase::Moved) continue;
    pitch -= t.deltaPosition.y * sensitivity * dt;
    yaw += t.deltaPosition.x * sensitivity * dt;
  }
  // The clamp comes first, so a shot at the limit still kicks the view past it for a frame.
  pitch = std::clamp(pitch, -kPitchLimit, kPitchLimit) - recoil;
  // At a dt of 0.02 the chasing angle closes 0.6 of its gap, then the rotation 0.4 of what remains
  // to it.
  ApplyCamRotation(dt);
  ApplyBodyRotation(dt);
}

void Look::Turn(float toYaw, float toPitch) {
  yaw = fYaw = toYaw;
  pitch = fPitch = std::clamp(toPitch, -kPitchLimit, kPitchLimit);
  transform().setLocalRotation(gx::math::euler(fPitch, 0.f, 0.f));
  if (gx::Transform* body = transform().parent()) body->setRotation(gx::math::euler(0.f, fYaw, 0.f));
}

// With x as the first argument of atan2, heading 0 is along +z and 90 along +x, so an offset of
// (1, 0, 1) gives 45.
bool Look::TurnToward(glm::vec3 target) {
  const glm::vec3 to = target - transform().position();
  const float flat = glm::length(glm::vec2(to.x, to.z));
  if (flat < 1e-4f && std::fabs(to.y) < 1e-4f) return false;
  // A positive pitch looks down.
  Turn(std::atan2(to.x, to.z) * gx::math::kRadToDeg, -std::atan2(to.y, flat) * gx::math::kRadToDeg);
  return true;
}

void Look::ApplyCamRotation(float dt) {
  fPitch = gx::math::lerp(fPitch, pitch, dt * 30.f);
  transform().setLocalRotation(gx::math::slerp(transform().localRotation(), gx::math::euler(fPitch, 0.f, 0.f), dt * 20.f));
}

void Look::ApplyBodyRotation(float dt) {
  gx::Transform* body = transform().parent();
  if (!body) return;
  fYaw = gx::math::lerp(fYaw, yaw, dt * 30.f);
  body->setRotation(gx::math::slerp(body->rotation(), gx::math::euler(0.f, fYaw, 0.f), dt * 20.f));
}
