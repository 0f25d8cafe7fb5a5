#include "content/cast/SeatLean.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace gx {

void SeatLean::onFrame() {
  const Animator* animator = object().get<Animator>();
  const float wanted = animator && animator->getBool("Lean") ? leanAngle : restAngle;
  angle_ += (wanted - angle_) * std::min(1.f, rate * runtime().time().deltaTime());
  // A negative pitch takes the top of the back towards the rear.
  transform().setLocalRotation(math::euler(-angle_, 0.f, 0.f));
}

}  // namespace gx
