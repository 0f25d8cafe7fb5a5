// The player's side of the selfie camera: which bodies and cameras show, and the walk.
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/render/Camera.h"
#include "game/player/PlayerController.h"

namespace {

constexpr float kYawTolerance = 1.f;

void show(const gx::Ref<gx::Object>& o, bool on) {
  if (o) o->setActive(on);
}

}  // namespace

bool PlayerController::selfieFacesPlayer() const {
  if (!selfieCam) return false;
  const float yaw = selfieCam->transform().localEulerAngles().y;
  return std::fabs(gx::math::deltaAngle(yaw, 180.f)) < kYawTolerance;
}

void PlayerController::EnableSelfieMode(bool on) {
  const int skin = runtime().prefs().getInt("SkinState", 0);
  // The deer is its own selfie: the human body stands in only for the human.
  if (skin == 1) show(selfieTovo, on);
  if (skin == 2) show(selfieTovo, !on);
  if (selfieCam) selfieCam->object().setActive(on);
  show(armRig, !on);
  if (fpsCam) {
    fpsCam->setEnabled(!on);
  }
  if (controller) {
    controller->setWalkSpeed(on ? kSelfieWalk : kWalk);
    // Mirrored only while the camera films the player; the eyes never walk mirrored.
    controller->setInverseDirection(on && selfieFacesPlayer());
  }
}

void PlayerController::ExitSelfCamera() {
  const int skin = runtime().prefs().getInt("SkinState", 0);
  if (skin == 1) show(characters[1], true);
  if (skin == 2) {
    show(characters[1], false);
    show(selfieTovo, false);
  }
}
