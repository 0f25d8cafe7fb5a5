/*
 * Turns each cabin back to the world's upright after the frame's motion, and seats a rider by
 * parenting it to the lowest cabin, which is also how seatOf recognises it later. Empty entries in
 * seats are skipped but still count in the returned indices.
 */
#include "game/world/FerrisWheel.h"

#include <limits>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

void FerrisWheel::onAfterFrame() { levelSeats(); }

void FerrisWheel::levelSeats() {
  for (const auto& seat : seats)
    if (seat) seat->transform().setRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
}

int FerrisWheel::Board(gx::Object& rider) {
  int lowest = -1;
  float height = std::numeric_limits<float>::max();
  for (size_t i = 0; i < seats.size(); ++i) {
    if (!seats[i]) continue;
    const float y = seats[i]->transform().position().y;
    if (y < height) {
      height = y;
      lowest = static_cast<int>(i);
    }
  }
  // With no cabin to board, the rider is left untouched.
  if (lowest < 0) return -1;
  // The cabin may still carry this frame's turn of the rim; the eyes go in level.
  levelSeats();
  // Saved in world space and restored after parenting, so boarding does not turn the rider's view.
  const glm::quat facing = rider.transform().rotation();
  rider.setParent(seats[static_cast<size_t>(lowest)].get(), false);
  rider.transform().setLocalPosition(riderEyes);
  rider.transform().setRotation(facing);
  return lowest;
}

int FerrisWheel::seatOf(const gx::Object& rider) const {
  for (size_t i = 0; i < seats.size(); ++i)
    if (seats[i] && rider.parent() == seats[i].get()) return static_cast<int>(i);
  return -1;
}
