#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gx {
class Object;
}

// Turns the city's billboards within reach of the player to face him, about the vertical
// only, so the boards on the roofs always read from the street below.
class BillboardManager : public gx::Component {
 public:
  // How fast a board swings round to the player, degrees per second: a slow turn reads as
  // machinery rather than a jump.
  static constexpr float kTurnRate = 90.f;

  std::vector<gx::Ref<gx::Object>> billboards;
  int billboardDistance = 50;

  void onFrame() override;
  void UpdateBillBoard();
  // The heading that faces a board at `board` towards `player`; `current` when the player
  // stands on the board's spot, where no heading is better than another.
  static float facingYaw(glm::vec3 board, glm::vec3 player, float current);
};
