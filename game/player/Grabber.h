#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gx {
class Object;
}

// The grab probe on the first-person camera. Picking and carrying are still to come; the
// HUD already asks it what is in view and whether something is held.
class Grabber : public gx::Component {
 public:
  gx::Ref<gx::Object> inView;
  bool IsGrabbing = false;
};
