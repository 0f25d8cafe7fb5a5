#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gx {
class Object;
}

// The park's big wheel: its cabins hang level however the rim turns, and a rider's camera
// takes the cabin nearest the ground.
class FerrisWheel : public gx::Component {
 public:
  std::vector<gx::Ref<gx::Object>> seats;
  // Where the rider's eyes are in a cabin, in the cabin's own (level) frame.
  glm::vec3 riderEyes{0.f, -0.9f, 0.f};

  // After the spinners have turned the rim for this frame, so cabins are drawn level.
  void onAfterFrame() override;

  // Hangs `rider` in the lowest cabin, where one steps in from the platform; its index.
  int Board(gx::Object& rider);
  // The cabin `rider` hangs in, or -1.
  int seatOf(const gx::Object& rider) const;

 private:
  void levelSeats();
};
