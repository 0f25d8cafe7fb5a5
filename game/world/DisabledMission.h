#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gx {
class Object;
}

// Puts the mission bubble away whenever its own object shows, so the screen it sits on is
// not covered by the tutorial.
class DisabledMission : public gx::Component {
 public:
  gx::Ref<gx::Object> Mission;

  void onEnable() override;
};
