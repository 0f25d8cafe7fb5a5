#pragma once

#include "engine/core/Component.h"

// Input of the vehicle camera: -1 turns it to look backwards, 0 forwards.
class BasicCameraInput : public gx::Component {
 public:
  float lookRot = 0.f;
};
