/*
 * Records an object's pose after each physics step and blends the last two for drawing.
 * PhysicsWorld, a friend, must call checkMoved() before a step and record() after it, so that
 * moves made between steps are told from moves made by the step.
 */
#include "engine/physics/StepInterpolation.h"

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsWorld.h"

namespace gx {

StepInterpolation::~StepInterpolation() { onDisable(); }

void StepInterpolation::onEnable() {
  PhysicsWorld* w = physicsWorldOf(runtime());
  if (!w || listed_) return;
  w->addInterpolated(*this);
  transform().addStepMover();
  // Forgets the old pose, so a re-enabled object does not glide in from where it was disabled.
  recorded_ = false;
  listed_ = true;
}

void StepInterpolation::onDisable() {
  if (!listed_) return;
  physicsWorldOf(runtime())->removeInterpolated(*this);
  transform().removeStepMover();
  listed_ = false;
}

void StepInterpolation::checkMoved() { movedBetween_ = !recorded_ || transform().version() != recordedVersion_; }

void StepInterpolation::record() {
  const Transform& t = transform();
  // After a move between steps both poses become the new one, so nothing is drawn sweeping across
  // the jump.
  previousPosition_ = movedBetween_ ? t.position() : currentPosition_;
  previousRotation_ = movedBetween_ ? t.rotation() : currentRotation_;
  currentPosition_ = t.position();
  currentRotation_ = t.rotation();
  recordedVersion_ = t.version();
  recorded_ = true;
  movedBetween_ = false;
}

bool StepInterpolation::interpolated() const { return recorded_ && transform().version() == recordedVersion_; }

glm::vec3 StepInterpolation::interpolatedPosition(float alpha) const {
  return interpolated() ? math::lerp(previousPosition_, currentPosition_, alpha) : transform().position();
}

glm::quat StepInterpolation::interpolatedRotation(float alpha) const {
  return interpolated() ? math::slerp(previousRotation_, currentRotation_, alpha) : transform().rotation();
}

}  // namespace gx
