#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gx {
class AudioSource;
}

// Sits on a car next to its Vehicle: when one of the car's trigger volumes meets a fence
// piece, the car crashes through. The trigger reaches ahead of the body, so the fence is
// down before the body can hit it and the car keeps its speed.
class FenceBreaker : public gx::Component {
 public:
  static constexpr const char* kCrashSoundName = "CrashSound";

  // The car's own crash source; found under the car by name when the car leaves it unset.
  gx::Ref<gx::AudioSource> crashSound;

  void onCreate() override;
  void onTriggerEnter(gx::Collider& other) override;
};
