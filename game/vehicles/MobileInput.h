#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gx {
class Object;
class UiImage;
}  // namespace gx

// The one driving-control state of the scene: the pedals, the steering, the handbrake and
// the nitrous write into it, whichever way the player drives (touch, keys, gamepad).
class MobileInput : public gx::Component {
 public:
  // Portrait 1, portrait upside down 2, landscape left 3, landscape right 4, automatic 5.
  int screenRot = 3;
  float accel = 0.f;
  float brake = 0.f;
  float steer = 0.f;
  float ebrake = 0.f;
  bool boost = false;
  // How quickly the wheels turn in after the steering asks: the steering buttons'
  // sensitivity (1 is the game's own pace).
  float steerResponse = 1.f;
  gx::Ref<gx::Object> img;
  gx::Ref<gx::UiImage> jiasu;

  void onStart() override;

  // Locks the screen the way `screenRot` says, and which ways it may still turn by itself.
  void LockScreen();

  void SetAccel(float value);
  void SetBrake(float value);
  void SetSteer(float value);
  void SetEbrake(float value);
  void SetBoost(bool value) { boost = value; }
  void Islock();
  void btn();
  void LockJsback();
  // Every control let go: the next car starts from rest.
  void ReleaseAll();

  static void defineOperations(gx::Operations<MobileInput>& ops);
};
