// The director's stunt mode: the car being driven hands its air control to the tilt and
// its flips to the player, and its stunts are scored on the HUD.
#include "engine/core/Managers.h"
#include "engine/core/Object.h"
#include "engine/vehicle/FlipControl.h"
#include "engine/vehicle/StuntDetector.h"
#include "game/director/DirectorHud.h"
#include "game/director/GameManager.h"
#include "game/vehicles/MobileInputGet.h"

bool GameManager::ActivateStunts() {
  // Only a car the player sits in has a stunt mode.
  if (!InTheCar || !carToDrive) return false;
  MobileInputGet& car = *carToDrive;
  gx::Object& root = car.object();
  car.useAccelerometer = !car.useAccelerometer;
  if (!car.useAccelerometer) {
    endStunts(car);
    return false;
  }
  auto* stunt = root.get<gx::StuntDetector>();
  // Only what is scored from now on pays: a drive before the mode earns nothing.
  if (DirectorHud* ui = gx::need<DirectorHud>()) ui->WatchStunts(stunt);
  if (auto* flip = root.get<gx::FlipControl>()) flip->setRotationCorrection(0.f);
  if (stunt) {
    stunt->setScoreListener([](const std::string& text, float total) {
      if (auto* hud = gx::need<DirectorHud>()) hud->UpdateScore(text, total);
    });
    stunt->setEnabled(true);
  }
  return true;
}

void GameManager::endStunts(MobileInputGet& car) {
  gx::Object& root = car.object();
  car.ResetAccelerometerInput();
  if (auto* flip = root.get<gx::FlipControl>()) flip->resetRotationCorrection();
  if (auto* stunt = root.get<gx::StuntDetector>()) {
    stunt->setScoreListener(nullptr);
    stunt->setEnabled(false);
  }
  if (DirectorHud* ui = gx::need<DirectorHud>()) ui->ClearStunts(false);
}
