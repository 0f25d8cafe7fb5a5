#pragma once

#include <map>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

class MapView;

// The fingers on the map picture: a tap sets the waypoint where it lifted, one finger drags
// the map, two pinch it. A finger that moved further than a tap's wobble set no waypoint.
class PlaceMarker : public gx::Component, public gx::PointerHandler {
 public:
  // Screen pixels a tapping finger may wander and still count as a tap.
  static constexpr float kTapSlop = 12.f;

  bool placeMarker = false;

  void onPointerDown(const gx::PointerEvent& e) override;
  void onPointerDrag(const gx::PointerEvent& e) override;
  void onPointerUp(const gx::PointerEvent& e) override;
  void onDisable() override;

  void PlaceMarkerOnMap(glm::vec2 screen);

 private:
  MapView* view() const;
  struct Finger {
    glm::vec2 at;
    glm::vec2 pressedAt;
  };
  std::map<int, Finger> fingers_;
};
