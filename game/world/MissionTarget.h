#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gx {
class Object;
}

// A place the tutorial sends the player to: walking into its volume finishes its step, and
// only while that step is the current one.
class MissionTarget : public gx::Component {
 public:
  gx::Ref<gx::Object> MissionObject;
  int32_t TargetIndex = 0;

  void onTriggerEnter(gx::Collider& other) override;
};
