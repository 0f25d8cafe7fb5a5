#include "game/vehicles/BasicCameraInput.h"

#include "engine/core/Managers.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "game/vehicles/BackViewButton.h"
#include "game/vehicles/CameraControl.h"

void BasicCameraInput::onCreate() {
  if (!cam) cam = object().get<CameraControl>();
}

void BasicCameraInput::onPhysicsStep() {
  if (!cam || xInputAxis.empty() || yInputAxis.empty()) return;
  cam->xInput = runtime().input().axis(xInputAxis);
  cam->yInput = lookRot;
}

void BasicCameraInput::ChangeCameraAngle() {
  if (!cam) return;
  // Looking back only makes sense from behind the car.
  const bool toFar = cam->angle != CameraAngle::Far;
  cam->angle = toFar ? CameraAngle::Far : CameraAngle::FirstPerson;
  if (auto* backView = gx::need<BackViewButton>()) backView->ShowBackViewButton(toFar);
  // Straight back behind the car, instead of gliding in from the seat.
  if (toFar) cam->Initialize();
}
