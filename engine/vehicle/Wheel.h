#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace gx {

// One wheel of a car, on its own child object: where the object sits at start is where the
// suspension is mounted. The car's Vehicle casts the wheel's ray and moves the object to
// show the suspension travel, steering and spin.
class Wheel : public Component {
 public:
  float radius = 0.35f;            // m
  float suspensionLength = 0.3f;   // m of travel below the mount
  float springRate = 35000.f;      // N/m
  float damperRate = 3500.f;       // N·s/m
  float grip = 1.4f;               // friction coefficient of the tyre
  bool steered = false;
  bool driven = false;
  bool handbraked = false;         // the handbrake locks it and lets it slide

  // A shot tyre: it sits lower and holds the road less. Once is enough.
  void deflate();
  bool deflated() const { return deflated_; }
  float effectiveRadius() const { return deflated_ ? radius * kDeflatedRadius : radius; }
  float effectiveGrip() const { return deflated_ ? grip * kDeflatedGrip : grip; }

  // Results of the last physics step.
  bool grounded() const { return grounded_; }
  float compression() const { return compression_; }  // m, 0 fully extended
  glm::vec3 contactPoint() const { return contactPoint_; }
  glm::vec3 contactNormal() const { return contactNormal_; }
  float load() const { return load_; }                // N pressing the tyre down
  float sideSlip() const { return sideSlip_; }        // m/s of sideways sliding
  float steerAngle() const { return steerAngle_; }    // degrees
  glm::vec3 mount() const { return mount_; }          // in the car's frame

  static constexpr float kDeflatedRadius = 0.7f;
  static constexpr float kDeflatedGrip = 0.5f;

 private:
  friend class Vehicle;

  bool deflated_ = false;
  bool grounded_ = false;
  float compression_ = 0.f;
  glm::vec3 contactPoint_{0.f};
  glm::vec3 contactNormal_{0.f, 1.f, 0.f};
  float load_ = 0.f;
  float sideSlip_ = 0.f;
  float steerAngle_ = 0.f;
  float spin_ = 0.f;  // degrees, for the drawn wheel
  glm::vec3 mount_{0.f};
  bool mounted_ = false;
};

}  // namespace gx
