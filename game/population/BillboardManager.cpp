/*
 * Swings the listed boards near the player towards him a little each frame. The update finds the
 * player through the director or, failing that, by tag, then compares each board's present yaw
 * with the wanted one and turns it by the clamped difference. Nothing is remembered between frames
 * except the boards' own rotation.
 */
#include "game/population/BillboardManager.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Managers.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "game/director/GameManager.h"
#include "game/player/PlayerController.h"

namespace {

constexpr float kSameSpot = 1e-3f;  // m

float yawOf(const gx::Transform& t) {
  const glm::vec3 f = t.forward();
  return std::atan2(f.x, f.z) * gx::math::kRadToDeg;
}

}  // namespace

void BillboardManager::onFrame() { UpdateBillBoard(); }

float BillboardManager::facingYaw(glm::vec3 board, glm::vec3 player, float current) {
  const glm::vec2 to(player.x - board.x, player.z - board.z);
  // The negated test also keeps the current heading when the length is NaN.
  if (!(glm::length(to) > kSameSpot)) return current;
  return std::atan2(to.x, to.y) * gx::math::kRadToDeg;
}

void BillboardManager::UpdateBillBoard() {
  const gx::Object* player = nullptr;
  if (const GameManager* gm = gx::need<GameManager>(); gm && gm->player) player = &gm->player->object();
  if (!player) player = object().world().findWithTag("Player");
  if (!player) return;
  const glm::vec3 at = player->transform().position();
  const float step = kTurnRate * runtime().time().deltaTime();
  const float reach = static_cast<float>(billboardDistance);
  for (const gx::Ref<gx::Object>& ref : billboards) {
    gx::Object* board = ref.get();
    if (!board) continue;
    gx::Transform& t = board->transform();
    if (glm::distance(t.position(), at) >= reach) continue;
    const float yaw = yawOf(t);
    const float wanted = facingYaw(t.position(), at, yaw);
    // With a 0.02 s frame the step is 1.8 degrees, so a board at 10 that wants 100 goes to 11.8.
    const float turn = std::clamp(gx::math::wrapAngle(wanted - yaw), -step, step);
    t.setEulerAngles({0.f, yaw + turn, 0.f});
  }
}
