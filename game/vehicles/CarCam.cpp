/*
 * Turns the pivot from smoothed touch movement each frame and eases the camera towards a goal. The
 * physics step picks that goal by setting viewBlocked and camTarPos, which look() reads on later
 * frames.
 */
#include "game/vehicles/CarCam.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"

void CarCam::onStart() {
  if (!object().children().empty()) cam = object().children().front();
  if (cam) camStartPos = cam->transform().localPosition();
}

void CarCam::onFrame() {
  glm::vec2 m(0.f);
  const auto& touches = runtime().input().touches();
  if (!touches.empty()) m = touches.front().deltaPosition / kPixelsPerUnit;
  look(m, runtime().time().deltaTime());
}

void CarCam::look(glm::vec2 m, float dt) {
  m *= sensitivity * smoothing;
  // Half the gap is closed per frame at smoothing 2: one unit becomes 10, then arrives as 5, 2.5,
  // 1.25 and so on, 10 degrees in all.
  smoothV += (m - smoothV) * (1.f / smoothing);
  mouseLook += smoothV;
  mouseLook.y = std::clamp(mouseLook.y, -kPitchDown, kPitchUp);
  transform().setRotation(gx::math::euler(-mouseLook.y, mouseLook.x, 0.f));
  if (!cam) return;
  gx::Transform& c = cam->transform();
  if (viewBlocked) {
    // The hit point is in world space, the rest position in the pivot's space.
    c.setPosition(gx::math::lerp(c.position(), camTarPos, 20.f * dt));
  } else {
    c.setLocalPosition(gx::math::lerp(c.localPosition(), camStartPos, 10.f * dt));
  }
}

void CarCam::onPhysicsStep() {
  gx::PhysicsWorld* physics = gx::physicsWorldOf(runtime());
  if (!physics || !cam) return;
  if (auto hit = physics->linecast(transform().position(), cam->transform().position(), kBlockers)) {
    camTarPos = hit->point;
    viewBlocked = true;
  } else {
    viewBlocked = false;
  }
}
