#pragma once

#include <glm/vec3.hpp>

namespace gx {

class Transform;

// How far a bone may turn from where the animation put it, in degrees.
struct LookAtLimits {
  float maxYaw = 70.f;
  float maxPitch = 40.f;
};

// Turns `bone` so that its forward (+z) points at `target`, measured from its current (posed)
// rotation, each angle clamped to the limits; `weight` 0 leaves it, 1 turns it all the way.
// For the selfie body's head and arm and for heads following the player.
void boneLookAt(Transform& bone, glm::vec3 target, float weight, const LookAtLimits& limits = {});

}  // namespace gx
