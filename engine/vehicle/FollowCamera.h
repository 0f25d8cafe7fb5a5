#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gx {

class Vehicle;

// A plain chase view for the sandbox: behind and above the car, turning with its heading.
// The game's own chase camera lives with the game.
class FollowCamera : public Component {
 public:
  Ref<Vehicle> target;
  float distance = 7.f;
  float height = 2.5f;

  void onAfterFrame() override;
};

}  // namespace gx
