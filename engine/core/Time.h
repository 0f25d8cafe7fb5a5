#pragma once

#include <algorithm>
#include <cstdint>

namespace gx {

// Game time: scaled by the time scale (0 stops it; that is how the game pauses), with a
// fixed physics step. Unscaled time keeps running for the interface.
class Time {
 public:
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  // Inside a physics step this is the step length, as game code expects.
  float deltaTime() const { return inPhysicsStep_ ? fixedDeltaTime_ : deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float timeScale() const { return timeScale_; }
  // Past this, one frame owes more physics steps than it may run (see kMaxStepsPerFrame).
  static constexpr float kMaxTimeScale = 20.f;
  // A frame that owes more steps than this drops the rest, as a stall would: the game runs
  // slower than asked instead of freezing on a debt it can never pay.
  static constexpr int kMaxStepsPerFrame = 50;
  // Not a number leaves the scale as it was; anything else is held to 0..kMaxTimeScale.
  void setTimeScale(float scale) {
    if (scale == scale) timeScale_ = std::clamp(scale, 0.f, kMaxTimeScale);
  }
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void setFixedDeltaTime(float step) { fixedDeltaTime_ = std::clamp(step, 0.0001f, 1.f); }
  // A long stall (a breakpoint, a slow load) is not replayed as dozens of physics steps.
  float maximumDeltaTime() const { return maximumDeltaTime_; }
  uint64_t frameCount() const { return frameCount_; }
  bool inPhysicsStep() const { return inPhysicsStep_; }
  // How much of a physics step the frame's time runs past the last step (0..1): drawing
  // shows moving things that far between their last two steps.
  float stepFraction() const { return stepFraction_; }
  void setStepFraction(float f) { stepFraction_ = std::clamp(f, 0.f, 1.f); }

  void beginFrame(float unscaledDelta) {
    unscaledDeltaTime_ = std::max(0.f, unscaledDelta);
    unscaledTime_ += unscaledDeltaTime_;
    deltaTime_ = std::min(unscaledDeltaTime_, maximumDeltaTime_) * timeScale_;
    time_ += deltaTime_;
    ++frameCount_;
  }
  void setInPhysicsStep(bool inStep) { inPhysicsStep_ = inStep; }

 private:
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  float deltaTime_ = 0.f;
  float unscaledDeltaTime_ = 0.f;
  float timeScale_ = 1.f;
  float fixedDeltaTime_ = 0.02f;
  float maximumDeltaTime_ = 1.f / 3.f;
  uint64_t frameCount_ = 0;
  bool inPhysicsStep_ = false;
  float stepFraction_ = 0.f;
};

}  // namespace gx
