#pragma once

namespace gx {

// The driver's controls for the next physics step. Whoever drives (touch buttons, the AI,
// a script) writes raw values; each is limited to its range here, so nothing downstream
// ever sees a pedal at 3 or a steering wheel past full lock.
class VehicleInput {
 public:
  void setAccelerator(float value);  // 0..1
  void setBrake(float value);        // 0..1; also reverses once the car stands still
  void setHandbrake(float value);    // 0..1
  void setBoost(bool on) { boost_ = on; }
  void setSteering(float value);     // -1..1, negative left
  void setYaw(float value);          // -1..1, air control about the car's up axis
  void setPitch(float value);        // -1..1, air control about the car's right axis

  float accelerator() const { return accelerator_; }
  float brake() const { return brake_; }
  float handbrake() const { return handbrake_; }
  bool boost() const { return boost_; }
  float steering() const { return steering_; }
  float yaw() const { return yaw_; }
  float pitch() const { return pitch_; }

 private:
  float accelerator_ = 0.f;
  float brake_ = 0.f;
  float handbrake_ = 0.f;
  bool boost_ = false;
  float steering_ = 0.f;
  float yaw_ = 0.f;
  float pitch_ = 0.f;
};

}  // namespace gx
