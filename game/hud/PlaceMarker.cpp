#include "game/hud/PlaceMarker.h"

#include <glm/geometric.hpp>

#include "engine/core/Managers.h"
#include "engine/core/Object.h"
#include "game/hud/MapView.h"
#include "game/hud/UIManager.h"

MapView* PlaceMarker::view() const {
  UIManager* ui = gx::need<UIManager>();
  return ui ? ui->object().get<MapView>() : nullptr;
}

void PlaceMarker::onPointerDown(const gx::PointerEvent& e) {
  fingers_[e.pointerId] = {e.position, e.position};
  // A second finger starts a pinch, never a waypoint.
  placeMarker = fingers_.size() == 1;
}

void PlaceMarker::onPointerDrag(const gx::PointerEvent& e) {
  auto it = fingers_.find(e.pointerId);
  if (it == fingers_.end()) return;
  const glm::vec2 from = it->second.at;
  if (fingers_.size() == 1) {
    if (placeMarker && glm::distance(e.position, it->second.pressedAt) <= kTapSlop) return;
    placeMarker = false;
    it->second.at = e.position;
    if (MapView* v = view()) v->panBy(e.position - from);
    return;
  }
  // Two fingers: the other one stays put for this event, so the pinch is about it and this.
  const auto other = fingers_.begin()->first == e.pointerId ? std::next(fingers_.begin()) : fingers_.begin();
  const glm::vec2 pivot = other->second.at;
  const float before = glm::distance(from, pivot), after = glm::distance(e.position, pivot);
  it->second.at = e.position;
  MapView* v = view();
  if (!v) return;
  v->panBy(((e.position + pivot) - (from + pivot)) * 0.5f);
  if (before > 1.f && after > 1.f) v->zoomAround(after / before, (e.position + pivot) * 0.5f);
}

void PlaceMarker::onPointerUp(const gx::PointerEvent& e) {
  // The waypoint goes where the tapping finger lifted, whatever other fingers are down.
  if (placeMarker && fingers_.size() == 1 && fingers_.count(e.pointerId)) PlaceMarkerOnMap(e.position);
  fingers_.erase(e.pointerId);
  placeMarker = false;
}

void PlaceMarker::onDisable() {
  // The map closed under the fingers: their lifts will not reach it.
  fingers_.clear();
  placeMarker = false;
}

void PlaceMarker::PlaceMarkerOnMap(glm::vec2 screen) {
  if (auto* ui = gx::need<UIManager>()) ui->PlaceMarkerOnWorld(screen);
}
