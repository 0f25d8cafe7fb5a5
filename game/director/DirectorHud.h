#pragma once

#include <string>

#include "engine/core/Slot.h"

namespace gx {
class StuntDetector;
class VehicleEngine;
}  // namespace gx

// The HUD as the director drives it: the wanted counter, the waypoint marker, a line of
// news, the on-foot and driving controls as the player gets into a car or the Ferris wheel,
// and the stunt score of the car being driven. The HUD is it and plugs itself in, so the
// director never reaches up to the HUD.
class DirectorHud {
 public:
  static inline gx::Slot<DirectorHud> Instance;

  virtual void UpdateWantedText(int level) = 0;
  virtual void ShowMapMarker(bool on) = 0;
  virtual void ShowOtherMessage(const std::string& text) = 0;
  virtual void ShowDrivingHud(bool driving) = 0;
  virtual void ShowOnFootControls(bool on) = 0;
  virtual void ShowDriveButton(bool on) = 0;
  // The car's own buttons as the player gets in: boost when its engine can (left as they
  // were when it has no engine), the jump for a two-wheeler, the drift for the rest.
  virtual void ShowCarButtons(const gx::VehicleEngine* engine, bool twoWheeler) = 0;
  // Stunt mode: the score counts from what the car has now; null stops counting.
  virtual void WatchStunts(gx::StuntDetector* stunt) = 0;
  virtual void UpdateScore(const std::string& text, float total) = 0;
  // The stunt name goes; leaving the car takes the score line too.
  virtual void ClearStunts(bool withScore) = 0;

 protected:
  ~DirectorHud() = default;
};
