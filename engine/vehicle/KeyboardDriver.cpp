/*
 * Copies the keyboard's axes and held keys into the input of the Vehicle on the same object each
 * physics step.
 */
#include "engine/vehicle/KeyboardDriver.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/vehicle/Vehicle.h"

namespace gx {

void KeyboardDriver::onPhysicsStep() {
  Vehicle* car = object().get<Vehicle>();
  if (!car) return;
  const Input& in = runtime().input();
  const float vertical = in.axis("Vertical");
  // One axis feeds both pedals by sign: -0.6 gives accelerator 0 and brake 0.6.
  car->input().setAccelerator(std::max(0.f, vertical));
  car->input().setBrake(std::max(0.f, -vertical));
  car->input().setSteering(in.axis("Horizontal"));
  car->input().setHandbrake(in.keyHeld(Key::Space) ? 1.f : 0.f);
  car->input().setBoost(in.keyHeld(Key::LeftShift));
}

}  // namespace gx
