/*
 * Holds the driving controls, which the setters keep in range, and sets the screen orientation on
 * start. It also switches the jiasu control between locked and open: Islock() decides from the
 * stored setting, while btn() raises an ad event with LockJsback() as its callback to open it.
 */
#include "game/vehicles/MobileInput.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiImage.h"
#include "game/host/AndroidTool.h"

namespace {
// A pedal or wheel fed something that is no number stays where it was.
float clampOr(float value, float lo, float hi, float keep) {
  // std::clamp would let NaN through, and it would then stay in the control state.
  return std::isfinite(value) ? std::clamp(value, lo, hi) : keep;
}
}  // namespace

void MobileInput::defineOperations(gx::Operations<MobileInput>& ops) {
  ops.add("Islock", &MobileInput::Islock);
  ops.add("btn", &MobileInput::btn);
  ops.add("LockJsback", &MobileInput::LockJsback);
}

void MobileInput::onStart() {
  LockScreen();
  Islock();
}

void MobileInput::LockScreen() {
  static constexpr std::array<const char*, 5> kNames{"Portrait", "PortraitUpsideDown", "LandscapeLeft", "LandscapeRight",
                                                     "AutoRotation"};
  // Keeps the kNames index below within 0 to 4.
  if (screenRot < 1 || screenRot > 5) {
    gx::Log::warn(fmt::format("MobileInput: no screen orientation {}; the screen stays as it is", screenRot));
    return;
  }
  gx::Device& device = runtime().device();
  // Value 3 allows both landscape sides, 4 just the right one, and 5 all four.
  device.autorotate = {.portrait = screenRot == 1 || screenRot == 5,
                       .portraitUpsideDown = screenRot == 2 || screenRot == 5,
                       .landscapeLeft = screenRot == 3 || screenRot == 5,
                       .landscapeRight = screenRot >= 3};
  device.orientation = kNames[static_cast<size_t>(screenRot - 1)];
}

void MobileInput::SetAccel(float value) { accel = clampOr(value, 0.f, 1.f, accel); }
void MobileInput::SetBrake(float value) { brake = clampOr(value, 0.f, 1.f, brake); }
void MobileInput::SetSteer(float value) { steer = clampOr(value, -1.f, 1.f, steer); }
void MobileInput::SetEbrake(float value) { ebrake = clampOr(value, 0.f, 1.f, ebrake); }

void MobileInput::Islock() {
  // A missing setting reads as 0, so the control starts locked, with img shown and jiasu taking no
  // touches.
  const bool open = runtime().prefs().getInt("Is", 0) == 1;
  if (jiasu) jiasu->raycastTarget = open;
  if (img) img->setActive(!open);
}

void MobileInput::btn() {
  AndroidTool::single().CallAdEvent(AndroidToolEnum::VideoClick, AdCallBack::bind(*this, &MobileInput::LockJsback));
}

void MobileInput::LockJsback() {
  if (jiasu) jiasu->raycastTarget = true;
  if (img) img->setActive(false);
}

void MobileInput::ReleaseAll() {
  // steerResponse is a setting, not a held control, so it is kept.
  accel = brake = steer = ebrake = 0.f;
  boost = false;
}
