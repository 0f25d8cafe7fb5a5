#include "engine/vehicle/VehicleInput.h"

#include <algorithm>
#include <cmath>

namespace gx {

namespace {
// A NaN from a broken sensor or script would otherwise poison the whole body state.
float limit(float value, float lo, float hi) { return std::isnan(value) ? 0.f : std::clamp(value, lo, hi); }
}  // namespace

void VehicleInput::setAccelerator(float value) { accelerator_ = limit(value, 0.f, 1.f); }
void VehicleInput::setBrake(float value) { brake_ = limit(value, 0.f, 1.f); }
void VehicleInput::setHandbrake(float value) { handbrake_ = limit(value, 0.f, 1.f); }
void VehicleInput::setSteering(float value) { steering_ = limit(value, -1.f, 1.f); }
void VehicleInput::setYaw(float value) { yaw_ = limit(value, -1.f, 1.f); }
void VehicleInput::setPitch(float value) { pitch_ = limit(value, -1.f, 1.f); }

}  // namespace gx
