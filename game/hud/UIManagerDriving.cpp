// The HUD's side of what the director switches: the controls for a car or for walking, the
// car's own buttons, the stunt lines of the car being driven and the waypoint marker.
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/vehicle/StuntDetector.h"
#include "engine/vehicle/VehicleEngine.h"
#include "game/hud/UIManager.h"

void UIManager::ShowDrivingHud(bool driving) {
  show(CarControls, driving);
  show(FPSControls, !driving);
}

void UIManager::ShowMapMarker(bool on) {
  if (marker) marker->object().setActive(on);
}

void UIManager::ShowCarButtons(const gx::VehicleEngine* engine, bool twoWheeler) {
  if (stuntImg) stuntImg->picture = stuntOff;
  if (engine) ShowNosButton(engine->canBoost);
  show(carJumpBtn, twoWheeler);
  show(driftBtn, !twoWheeler);
}

void UIManager::WatchStunts(gx::StuntDetector* stunt) {
  stunter.reset();
  if (!stunt) return;
  stunter = *stunt;
  lastScore = stunt->score();
}

void UIManager::ClearStunts(bool withScore) {
  stunter.reset();
  if (stuntTxt) stuntTxt->text.clear();
  if (!withScore) return;
  if (stuntScoreText) stuntScoreText->text.clear();
  show(ScroeTextObj, false);
}
