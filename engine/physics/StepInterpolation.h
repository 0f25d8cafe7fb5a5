#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace gx {

// For an object that game code moves on the physics step, as a camera rig chasing a car
// does: it is drawn between its poses at the last two steps, as bodies are, so it glides
// at any frame rate instead of jumping a step at a time. Moved outside the steps (put at
// a new car), it is drawn where it was put.
class StepInterpolation : public Component {
 public:
  StepInterpolation() = default;
  StepInterpolation(const StepInterpolation& other) : Component(other) {}
  ~StepInterpolation() override;

  void onEnable() override;
  void onDisable() override;

  glm::vec3 interpolatedPosition(float alpha) const;
  glm::quat interpolatedRotation(float alpha) const;

 private:
  friend class PhysicsWorld;
  bool interpolated() const;
  // Before each step: was it moved since the last one ended?
  void checkMoved();
  // After each step: its pose then.
  void record();

  glm::vec3 previousPosition_{0.f}, currentPosition_{0.f};
  glm::quat previousRotation_{1.f, 0.f, 0.f, 0.f}, currentRotation_{1.f, 0.f, 0.f, 0.f};
  unsigned recordedVersion_ = 0;
  bool recorded_ = false;
  bool movedBetween_ = false;
  bool listed_ = false;
};

}  // namespace gx
