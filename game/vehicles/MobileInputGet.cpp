/*
 * Copies the shared driving controls into one car's vehicle input on every physics step. The car's
 * parts are looked up at creation, the vehicle and the control source at start, and a step that
 * finds either of those two missing does nothing. Steering passes through a ramp and tilt is
 * measured from a stored pose; both start afresh on each enable. The reset and release methods
 * zero what the last step left in the vehicle input.
 */
#include "game/vehicles/MobileInputGet.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Managers.h"
#include "engine/core/Object.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/Vehicle.h"
#include "engine/vehicle/Wheel.h"
#include "game/vehicles/MobileInput.h"
#include "game/world/AudioManager.h"

void MobileInputGet::onCreate() { findParts(); }

void MobileInputGet::findParts() {
  // A copy of a car finds its own parts, by the names the cast gives them.
  gx::Object& car = object();
  // Each part is searched for only while its reference is empty, so one that is already set is
  // kept.
  if (!firstPresonViewTarget) firstPresonViewTarget = car.findChild("FirstPersonView");
  if (!man) man = car.findChild("Man");
  if (!deer) deer = car.findChild("Deer");
  if (!pewChair)
    if (gx::Object* seat = car.findChild("PewChair")) pewChair = seat->get<gx::Animator>();
  if (!backWheel)
    if (gx::Object* rear = car.findChild("WheelR")) backWheel = rear->get<gx::Wheel>();
}

void MobileInputGet::onStart() {
  vp = object().get<gx::Vehicle>();
  setter = object().world().findComponent<MobileInput>();
}

void MobileInputGet::onEnable() {
  ramp_.reset();
  restTilt_ = runtime().input().acceleration();
}

void MobileInputGet::onPhysicsStep() {
  MobileInput* in = setter.get();
  gx::Vehicle* car = vp.get();
  if (!in || !car) return;
  gx::VehicleInput& out = car->input();
  out.setAccelerator(in->accel);
  out.setBrake(in->brake);
  out.setHandbrake(in->ebrake);
  out.setBoost(in->boost);
  // Copied on every step, so a changed sensitivity takes effect on the next one.
  ramp_.response = in->steerResponse;
  out.setSteering(ramp_.step(in->steer, car->speed(), runtime().time().fixedDeltaTime()));
  if (useAccelerometer) {
    const glm::vec3 a = runtime().input().acceleration() - restTilt_;
    // Only the change from the stored pose counts: with x at 0.1 on entry and 0.3 now, and a
    // flipFactor of 1, the yaw is 0.2.
    out.setYaw(a.x * flipFactor);
    out.setPitch(-(a.z * flipFactor));
  }
  // A car with this animator stops here, so manAnim gets no values from it.
  if (pewChair) {
    pewChair->setBool("Lean", in->boost);
    return;
  }
  if (manAnim && manAnim->controller()) {
    manAnim->setFloat("speed", in->accel, 0.8f, 0.9f);
    manAnim->setFloat("steer", in->steer, 0.8f, 0.9f);
  }
}

void MobileInputGet::ShowDriver(bool show) {
  // With the default 0, or a value other than 1 and 2, neither body is touched.
  const int skin = runtime().prefs().getInt("SkinState", 0);
  if (skin == 1 && man) {
    man->setActive(show);
    manAnim = man->get<gx::Animator>();
  } else if (skin == 2 && deer) {
    deer->setActive(show);
  }
}

void MobileInputGet::ResetAccelerometerInput() {
  if (!vp) return;
  vp->input().setYaw(0.f);
  vp->input().setPitch(0.f);
}

void MobileInputGet::ResetDriveInput() {
  // Cleared even without a vehicle; otherwise the next step would ramp on from the old steering.
  ramp_.reset();
  if (!vp) return;
  vp->input().setSteering(0.f);
  vp->input().setAccelerator(0.f);
}

void MobileInputGet::ReleaseControls() {
  if (!vp) return;
  vp->input().setBrake(0.f);
  vp->input().setHandbrake(0.f);
  vp->input().setBoost(false);
}

void MobileInputGet::Jump() {
  // The rear wheel must touch the ground, so a second jump cannot be started in mid-air.
  if (!backWheel || !backWheel->grounded() || !vp || !vp->body()) return;
  gx::RigidBody& body = *vp->body();
  const glm::vec3 v = body.velocity();
  body.addForce({v.x, kJumpImpulse, v.z}, gx::ForceMode::Impulse);
  if (auto* audio = gx::need<AudioManager>()) audio->PlayGlobalAudio(audio->cycleJump);
}
