#pragma once

#include "engine/core/Component.h"

namespace gx {

// The armchair's back: reclined further while its animator's "Lean" is set (the nitrous
// burns), eased upright again after. It sits at the back's lower edge, the hinge it leans on.
class SeatLean : public Component {
 public:
  float restAngle = 10.f;  // degrees back from upright
  float leanAngle = 38.f;
  float rate = 6.f;  // share of the way left covered per second

  void onFrame() override;
  float angle() const { return angle_; }

 private:
  float angle_ = 10.f;
};

}  // namespace gx
