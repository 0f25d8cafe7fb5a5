#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CameraControl;

// Feeds the driving camera: the sideways look from an input axis, and looking back while
// the look-back button is held (-1 back, 0 ahead). It also switches the camera's angle.
class BasicCameraInput : public gx::Component {
 public:
  gx::Ref<CameraControl> cam;
  std::string xInputAxis = "CarLookX";
  std::string yInputAxis = "CarLookY";
  float lookRot = 0.f;

  void onCreate() override;
  void onPhysicsStep() override;

  void ChangeCameraAngle();
  void SetLookRotation(bool back) { lookRot = back ? -1.f : 0.f; }
};
