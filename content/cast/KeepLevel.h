#pragma once

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace gx {

// Holds its object at the world rotation it started with while its parent turns: the
// Ferris wheel's seats hang level however the rim spins.
class KeepLevel : public Component {
 public:
  void onStart() override;
  void onAfterFrame() override;

 private:
  glm::quat rotation_{1.f, 0.f, 0.f, 0.f};
};

}  // namespace gx
