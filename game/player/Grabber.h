#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gx {
class Object;
}

// The grab probe on the first-person camera: ten times a second it looks along the view,
// shows the HUD's context buttons for what it sees and keeps that object in `inView`.
class Grabber : public gx::Component {
 public:
  static constexpr float kProbePeriod = 0.1f;

  gx::Ref<gx::Object> inView;
  bool IsGrabbing = false;
  int32_t grabDistance = 20;
  uint32_t grabLayer = ~0u;

  void onStart() override;

  void CheckPickup();
  gx::Object* GetObjectInView() const;

  static void defineOperations(gx::Operations<Grabber>& ops);
};
