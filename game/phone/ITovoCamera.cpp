// The phone's camera app: the selfie camera, its zoom, and taking and showing a photo.
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Managers.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/TextTable.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/render/Camera.h"
#include "engine/ui/Slider.h"
#include "game/director/GameManager.h"
#include "game/hud/UIManager.h"
#include "game/phone/ITovo.h"
#include "game/phone/ShareImage.h"
#include "game/player/PlayerController.h"
#include "game/world/AudioManager.h"

namespace {

// Degrees either side of straight ahead that still count as facing away from the player.
constexpr float kYawTolerance = 1.f;

PlayerController* player() {
  GameManager* gm = gx::need<GameManager>();
  return gm ? gm->player.get() : nullptr;
}

void show(const gx::Ref<gx::Object>& o, bool on) {
  if (o) o->setActive(on);
}

}  // namespace

void ITovo::OpenSelfieCamera(bool on) {
  PlayerController* p = player();
  UIManager* ui = gx::need<UIManager>();
  if (!p || !p->selfieCam || !ui) {
    gx::Log::warn("ITovo: this scene has no selfie camera");
    return;
  }
  // GameManager needs no null check here: `p` came through it, so it exists.
  if (on && (gx::need<GameManager>()->InTheCar || !p->IsAlive)) {
    // The selfie camera rides on the player on foot; in a car there is nobody to film.
    ui->ShowOtherMessage(gx::text("phone.NoSelfieNow"));
    return;
  }
  // Opening starts with the player in view: a camera at yaw 0 is turned to 180. The angle
  // difference wraps, so 359.5 is half a degree from 0 and counts too. On a fresh opening
  // selfieOn_ is still false, so SwitchCameraMode leaves the controller's direction alone.
  if (on && std::fabs(gx::math::deltaAngle(p->selfieCam->transform().localEulerAngles().y, 0.f)) < kYawTolerance)
    SwitchCameraMode();
  selfieOn_ = on;
  p->EnableSelfieMode(on);
  ui->EnableSelfieUI(on);
  note("");
  // The phone goes down while the camera is up; the camera's own controls take its place.
  if (on) ui->CloseMobile(false);
}

// Undoes the opening and then calls CloseMobile(true), the counterpart of the CloseMobile(false)
// made when the camera came up.
void ITovo::LeaveCamera() {
  OpenSelfieCamera(false);
  if (PlayerController* p = player()) p->ExitSelfCamera();
  if (auto* ui = gx::need<UIManager>()) ui->CloseMobile(true);
}

void ITovo::SwitchCameraMode() {
  PlayerController* p = player();
  if (!p || !p->selfieCam) return;
  const bool toPlayer = !p->selfieFacesPlayer();
  if (p->controller && selfieOn_) p->controller->setInverseDirection(toPlayer);
  p->selfieCam->transform().setLocalEulerAngles({0.f, toPlayer ? 180.f : 0.f, 0.f});
  p->selfieCam->fieldOfView = kSelfieFov;
  // Zero on the slider stands for kSelfieFov in SetCamZoom, so slider and lens agree again after a
  // flip.
  if (UIManager* ui = gx::need<UIManager>(); ui && ui->camSLider) ui->camSLider->setValue(0.f);
}

void ITovo::SetCamZoom() {
  PlayerController* p = player();
  UIManager* ui = gx::need<UIManager>();
  // Sliding narrows the view: 0 gives 60 degrees, 0.5 gives 45 and 1 gives 30.
  if (p && p->selfieCam && ui && ui->camSLider) p->selfieCam->fieldOfView = kSelfieFov - kZoomRange * ui->camSLider->value();
  if (auto* audio = gx::need<AudioManager>()) audio->PlayGlobalAudio(audio->tick);
}

// Takes the controls off and puts the logo on, then waits a moment so that the picture is taken of
// the changed screen. Ignored with the camera down or while ShareImage is still busy.
void ITovo::CapturePhoto() {
  UIManager* ui = gx::need<UIManager>();
  if (!selfieOn_ || !ui || (shareImg && shareImg->isProcessing)) return;
  note("");
  show(ui->selfieUi, false);
  show(ui->logo, true);
  invoke("TakePhotoNow", 0.05f);
}

void ITovo::TakePhotoNow() {
  if (shareImg) shareImg->CaptureScreenShot();
  // The controls return a tenth of a second after the capture is asked for, which keeps them out
  // of the shot.
  invoke("ShowSelfieUI", 0.1f);
  if (auto* ui = gx::need<UIManager>()) ui->Flash();
  if (auto* audio = gx::need<AudioManager>()) audio->PlayGlobalAudio(audio->shutter);
}

void ITovo::ShowSelfieUI() {
  UIManager* ui = gx::need<UIManager>();
  if (!ui) return;
  // Follows selfieOn_ rather than plain true: if the player left the camera during the delay, its
  // controls stay hidden.
  show(ui->selfieUi, selfieOn_);
  show(ui->logo, false);
}

void ITovo::SharePhoto() {
  if (shareImg) shareImg->ShareScreenShot();
}

// Time stands still behind the photo, so the screen has to be closed through here with false for
// the game to move again.
void ITovo::ShowShareScreen(bool on) {
  show(viewPic, on);
  runtime().time().setTimeScale(on ? 0.f : 1.f);
}
