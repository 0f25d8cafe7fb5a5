// The director's car operations: getting in and out, and cars brought to the player.
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Managers.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/vehicle/AiFollower.h"
#include "engine/vehicle/Balance.h"
#include "engine/vehicle/DrivingAssist.h"
#include "engine/vehicle/FlipControl.h"
#include "engine/vehicle/StuntDetector.h"
#include "engine/vehicle/VehicleEngine.h"
#include "game/director/DirectorHud.h"
#include "game/director/GameManager.h"
#include "game/player/Crowding.h"
#include "game/player/Look.h"
#include "game/player/PlayerController.h"
#include "game/vehicles/CameraControl.h"
#include "game/vehicles/MobileInput.h"
#include "game/vehicles/MobileInputGet.h"
#include "game/world/AudioManager.h"
#include "game/world/FxManager.h"

namespace {

// The delivery values place a new car relative to the player; the step-out values place the player
// relative to the car he leaves.
constexpr float kDeliveryAhead = 7.f;
constexpr float kDeliveryDrop = 8.f;
constexpr float kStepOutSide = 2.f;
constexpr float kStreetLevel = 2.f;
constexpr float kStepOutLift = 1.5f;

}  // namespace

// One operation serves both ways, with InTheCar deciding. EnterCar and ExitCar use carToDrive
// without testing it, so the test here is what they rely on.
void GameManager::EnterOrExitCar() {
  if (!carToDrive) return;
  if (InTheCar) {
    ExitCar();
    return;
  }
  EnterCar();
  if (player) {
    player->ResetFov();
    player->IsAiming = false;
  }
}

// Hands control from the player to the car. The car is made ready and the camera is given its
// targets before being switched on; then the player is hidden and the HUD changes over.
void GameManager::EnterCar() {
  MobileInputGet& car = *carToDrive;
  gx::Object& root = car.object();
  InTheCar = true;
  // Recorded at once, so a car lost before the next onFrame still leaves a place to put the
  // player.
  lastCarPosition_ = root.transform().position();
  lastCarRotation_ = root.transform().rotation();
  car.setEnabled(true);
  car.ShowDriver(true);
  if (auto* follower = root.get<gx::AiFollower>()) {
    // A car with a follower would otherwise go on steering itself against the driver. ExitCar
    // turns the follower back on.
    follower->setEnabled(false);
    if (auto* stunt = root.get<gx::StuntDetector>()) stunt->setEnabled(true);
  } else {
    EnableCarScripts(true);
  }
  if (auto* balance = root.get<gx::Balance>()) balance->setEnabled(true);
  if (carCam) {
    carCam->SetTargets(root, car.firstPresonViewTarget.get());
    carCam->object().setActive(true);
  }
  if (player) player->object().setActive(false);
  showDrivingHud(true);
  if (DirectorHud* ui = gx::need<DirectorHud>())
    ui->ShowCarButtons(root.getInChildren<gx::VehicleEngine>(true), static_cast<bool>(car.backWheel));
}

// Undoes EnterCar while the car still exists. Controls are let go and scripts switched off first;
// placing the player comes last, from the car's final position.
void GameManager::ExitCar() {
  MobileInputGet& car = *carToDrive;
  gx::Object& root = car.object();
  InTheCar = false;
  car.setEnabled(false);
  car.ShowDriver(false);
  // Nothing a car does after the player has stepped out scores or pays.
  if (car.useAccelerometer) endStunts(car);
  // Cleared after the test above, which needs the flag to know whether stunt mode was running.
  car.useAccelerometer = false;
  car.ResetAccelerometerInput();
  car.ResetDriveInput();
  // A parked car holds no pedal, and the next car starts with every control let go.
  car.ReleaseControls();
  if (car.setter) car.setter->ReleaseAll();
  if (auto* follower = root.get<gx::AiFollower>()) {
    follower->setEnabled(true);
    if (auto* stunt = root.get<gx::StuntDetector>()) {
      // The score is wiped before the detector goes off, so the next drive does not begin with
      // this one's points.
      stunt->resetScore();
      stunt->setEnabled(false);
    }
  } else {
    EnableCarScripts(false);
  }
  // Stunt mode ends with the drive: flips are put right again by themselves.
  if (auto* flip = root.get<gx::FlipControl>()) flip->resetRotationCorrection();
  if (auto* balance = root.get<gx::Balance>()) balance->setEnabled(false);
  standPlayerBeside(root.transform().position(), root.transform().rotation());
}

// The counterpart of ExitCar when carToDrive is empty: it touches nothing of the car and works
// from the pose onFrame last stored.
void GameManager::leaveLostCar() {
  // The car went (removed, or taken by the scene) with the player in it: he lands on foot
  // where it was last seen instead of riding along with nothing, hidden for good.
  gx::Log::warn("GameManager: the car being driven is gone; the player gets out where it was");
  InTheCar = false;
  // The car's own link to the touch controls went with it, so they are found through the world.
  if (MobileInput* touch = object().world().findComponent<MobileInput>()) touch->ReleaseAll();
  standPlayerBeside(lastCarPosition_, lastCarRotation_);
}

// The shared end of ExitCar and leaveLostCar. It takes a pose and not a car, because in the second
// case there is none left. Camera and HUD are put right even if there is no player to place.
void GameManager::standPlayerBeside(glm::vec3 carPosition, glm::quat carRotation) {
  if (carCam) {
    carCam->ClearTarget();
    carCam->object().setActive(false);
  }
  if (DirectorHud* ui = gx::need<DirectorHud>()) ui->ClearStunts(true);
  showDrivingHud(false);
  if (DirectorHud* ui = gx::need<DirectorHud>()) ui->ShowDriveButton(false);
  if (auto* crowding = gx::need<Crowding>()) crowding->ResetDist();
  if (!player) return;
  // Subtracting the car's right puts him 2 units to its left.
  glm::vec3 at = carPosition - kStepOutSide * gx::math::right(carRotation);
  // Only low ground gets the lift: a height of 0.4 becomes 1.9, while 2.5, as on a bridge, stays.
  if (at.y < kStreetLevel) at.y += kStepOutLift;
  // Upright, facing where the car faced, whatever slope or roll the car was left on.
  const glm::vec3 f = gx::math::forward(carRotation);
  // Taking the angle from the forward vector's ground part drops pitch and roll: a car facing +X
  // gives atan2(1, 0), a heading of 90 degrees.
  const float heading = std::atan2(f.x, f.z) * gx::math::kRadToDeg;
  player->transform().setPositionAndRotation(at, gx::math::euler(0.f, heading, 0.f));
  player->airTime = 0.f;
  // Both view angles take the new heading, so the view agrees with the way the body was just
  // turned.
  if (player->look) player->look->yaw = player->look->fYaw = heading;
  // Shown last, so he does not appear for a moment where he stood before.
  player->object().setActive(true);
}

void GameManager::showDrivingHud(bool driving) {
  if (DirectorHud* ui = gx::need<DirectorHud>()) ui->ShowDrivingHud(driving);
}

void GameManager::EnableCarScripts(bool on) {
  if (!carToDrive) return;
  gx::Object& root = carToDrive->object();
  if (auto* assist = root.get<gx::DrivingAssist>()) assist->setEnabled(on);
  if (auto* flip = root.get<gx::FlipControl>()) flip->setEnabled(on);
}

// CarToSpawn holds a single order: a newer one replaces it, and delivery does not clear it, so
// calling again brings the same car once more.
void GameManager::SpawnOrderedCar() {
  if (!CarToSpawn) {
    gx::Log::warn("GameManager: no car was ordered; nothing to deliver");
    return;
  }
  spawnNearPlayer(*CarToSpawn);
}

void GameManager::SpawnFormula() {
  if (!O_Formula) {
    gx::Log::warn("GameManager: the scene has no formula car to deliver");
    return;
  }
  spawnNearPlayer(*O_Formula);
}

void GameManager::SpawnCar(int index) {
  if (index < 0 || static_cast<size_t>(index) >= garageCars.size()) {
    gx::Log::warn(fmt::format("GameManager: no garage car {} (the garages know {})", index, garageCars.size()));
    return;
  }
  // A valid index may still hold an empty ref, which must not be dereferenced below.
  if (!garageCars[static_cast<size_t>(index)]) {
    gx::Log::warn(fmt::format("GameManager: garage car {} has no template; nothing to deliver", index));
    return;
  }
  spawnNearPlayer(*garageCars[static_cast<size_t>(index)]);
}

gx::Object* GameManager::spawnNearPlayer(const gx::Object& carTemplate) {
  if (!player) return nullptr;
  const gx::Transform& p = player->transform();
  // For a player at (10, 0, 5) facing +Z the car appears at (10, 8, 12) and falls to the street.
  const glm::vec3 at = p.position() + kDeliveryAhead * gx::math::forward(p.rotation()) + glm::vec3(0.f, kDeliveryDrop, 0.f);
  // The car keeps its template's rotation; the player's facing decides only where it lands.
  gx::Object& car = object().world().instantiate(carTemplate, at, carTemplate.transform().rotation());
  car.setActive(true);
  if (FxManager* fx = gx::need<FxManager>(); fx && fx->carSpawnPs) fx->PlayGloabalPs(*fx->carSpawnPs, at);
  if (auto* audio = gx::need<AudioManager>()) audio->PlayGlobalAudio(audio->orderSound);
  return &car;
}
