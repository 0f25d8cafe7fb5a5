/*
 * Pushes values inside, outside and far beyond the range through each control of the vehicle input
 * and checks what comes back, using one table of setter and getter pairs so that all channels face
 * the same cases.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "engine/vehicle/VehicleInput.h"

namespace {

using Setter = void (gx::VehicleInput::*)(float);
using Getter = float (gx::VehicleInput::*)() const;

struct Channel {
  const char* name;
  Setter set;
  Getter get;
  float lo, hi;
};

const Channel kChannels[] = {
    {"accelerator", &gx::VehicleInput::setAccelerator, &gx::VehicleInput::accelerator, 0.f, 1.f},
    {"brake", &gx::VehicleInput::setBrake, &gx::VehicleInput::brake, 0.f, 1.f},
    {"handbrake", &gx::VehicleInput::setHandbrake, &gx::VehicleInput::handbrake, 0.f, 1.f},
    {"steering", &gx::VehicleInput::setSteering, &gx::VehicleInput::steering, -1.f, 1.f},
    {"yaw", &gx::VehicleInput::setYaw, &gx::VehicleInput::yaw, -1.f, 1.f},
    {"pitch", &gx::VehicleInput::setPitch, &gx::VehicleInput::pitch, -1.f, 1.f},
};

TEST(VehicleInput, EachChannelIsLimitedToItsRange) {
  const float inf = std::numeric_limits<float>::infinity();
  for (const Channel& c : kChannels) {
    SCOPED_TRACE(c.name);
    gx::VehicleInput in;
    // The -0.5 row depends on the channel: a pedal with range 0 to 1 gives max(0, -0.5) = 0, while
    // steering keeps -0.5.
    const struct {
      float raw, expected;
    } cases[] = {{3.f, c.hi}, {-3.f, c.lo}, {0.5f, 0.5f}, {-0.5f, std::max(c.lo, -0.5f)}, {inf, c.hi}, {-inf, c.lo}};
    for (const auto& k : cases) {
      (in.*c.set)(k.raw);
      EXPECT_FLOAT_EQ((in.*c.get)(), k.expected) << "raw " << k.raw;
    }
    // A broken sensor's NaN must not reach the physics; it counts as letting go.
    (in.*c.set)(std::nanf(""));
    // The channel was last set from minus infinity, so steering stood at -1; reading 0 shows that
    // NaN resets the value instead of leaving the old one.
    EXPECT_EQ((in.*c.get)(), 0.f);
  }
}

}  // namespace
