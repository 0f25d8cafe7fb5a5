#include "engine/vehicle/DrivingAssist.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/vehicle/Vehicle.h"

namespace gx {

Vehicle* DrivingAssist::vehicle() const { return object().getInParent<Vehicle>(); }

float DrivingAssist::steeringScale(float speed) const {
  const float t = fadeSpeed > 0.f ? std::clamp(std::abs(speed) / fadeSpeed, 0.f, 1.f) : 1.f;
  return 1.f - (1.f - minSteerScale) * t;
}

float DrivingAssist::counterSteerAngle(float slipDegrees) const {
  // Small slips are ordinary cornering; the steering stays the driver's.
  constexpr float kDeadZone = 8.f;
  if (std::abs(slipDegrees) <= kDeadZone) return 0.f;
  return counterSteer * (slipDegrees - std::copysign(kDeadZone, slipDegrees));
}

float DrivingAssist::yawCorrection(float yawRate, float forwardSpeed, float steerDegrees, float wheelbase,
                                   bool drifting) const {
  // The yaw rate a car rolling without slip would have with this steering.
  float asked = forwardSpeed * std::tan(steerDegrees * math::kDegToRad) / std::max(0.5f, wheelbase);
  // No tyre turns a car faster than its grip allows: yaw rate × speed is the sideways pull.
  const float gripRate = gripAcceleration / std::max(1.f, std::abs(forwardSpeed));
  asked = std::clamp(asked, -gripRate, gripRate);
  // Anything between going straight and the asked rate is the tyres' business: pushing a car
  // towards a rate its grip cannot give would spin it. Only yaw beyond that is taken away.
  const float tolerance = yawTolerance + (drifting ? driftTolerance : 0.f);
  const float lo = std::min(0.f, asked) - tolerance;
  const float hi = std::max(0.f, asked) + tolerance;
  const float excess = yawRate - std::clamp(yawRate, lo, hi);
  return -yawDamping * excess;
}

void DrivingAssist::onPhysicsStep() {
  Vehicle* car = vehicle();
  if (!car || car->groundedWheelCount() == 0) return;
  const float v = car->speed();
  car->addForce(-car->groundFrame().up * downforce * v * v);
  const glm::vec3 up = car->groundFrame().up;
  const float yawRate = glm::dot(car->angularVelocity(), up);
  const float a = yawCorrection(yawRate, car->forwardSpeed(), car->steerAngle(), car->wheelbase(),
                                 car->input().handbrake() > 0.f);
  if (a != 0.f) car->addAngularAcceleration(up * a);
}

}  // namespace gx
