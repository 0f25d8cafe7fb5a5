#pragma once

// Turns the thumb's steering into the wheel's. A thumb jumps from nothing to full lock in
// one frame; hands on a wheel do not. It turns in at a rate that falls with speed and comes
// back to the middle faster, so a tap is a nudge on the motorway and a held button a full
// turn when parking, and letting go straightens the car at once.
class SteeringRamp {
 public:
  float turnInRate = 5.f;      // of full lock per second at a standstill
  float turnInRateFast = 1.6f; // at fastSpeed and above
  float fastSpeed = 35.f;      // m/s
  float returnRate = 7.f;      // towards the middle, per second
  // Scales both turn-in rates: the steering buttons' sensitivity. Straightening stays quick.
  float response = 1.f;

  // One physics step towards `target` (-1..1) at `speed` m/s; the new steering.
  float step(float target, float speed, float dt);
  float value() const { return value_; }
  void reset() { value_ = 0.f; }

 private:
  float value_ = 0.f;
};
