#pragma once

#include "engine/core/Component.h"

// The vehicle chase camera.
class CameraControl : public gx::Component {};
