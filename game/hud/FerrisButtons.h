#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gx {
class Object;
}

class FerrisGate;

// The Ferris wheel's two HUD buttons: the ride, offered while the player stands on foot at
// the wheel's platform, and the way off, while he rides.
class FerrisButtons : public gx::Component {
 public:
  gx::Ref<gx::Object> rideBtn, leaveBtn;
  gx::Ref<FerrisGate> gate;

  void onFrame() override;
};
