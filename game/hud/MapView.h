#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace gx {
class Object;
class RectTransform;
}  // namespace gx

class UIManager;

// The full map and the minimap: both show the city's picture at a fixed number of picture
// units per metre with the world's origin at the picture's own origin, so a world point and
// its map point convert with one factor. The full map pans and zooms under the fingers and
// places the waypoint; the minimap follows and turns with the player.
class MapView : public gx::Component {
 public:
  static constexpr float kMapScale = 0.428f;
  static constexpr float kMiniMapScale = 1.285f;
  static constexpr float kOpenZoom = 8.f;
  static constexpr float kMinZoom = 3.f;
  static constexpr float kMaxZoom = 24.f;

  // Labelled places on the full map and the waypoint on the minimap, made by the HUD.
  gx::Ref<gx::Object> placeIcons;
  gx::Ref<gx::RectTransform> miniMarker;

  void onStart() override;

  void open(bool show);
  void locatePlayer();
  // The zoom slider moved: the middle of the view stays where it is.
  void zoomFromSlider();
  void updateMiniMap();
  // The waypoint under a screen point of the full map.
  void placeMarkerAt(glm::vec2 screen);
  // Fingers on the full map: a drag in screen pixels, a pinch by `factor` about a screen point.
  void panBy(glm::vec2 screenDelta);
  void zoomAround(float factor, glm::vec2 screen);

  float zoom() const;
  glm::vec2 pan() const;
  // The map point (picture units) of a world point, and the screen point of a map point.
  static glm::vec2 mapPoint(glm::vec3 world) { return {world.x * kMapScale, world.z * kMapScale}; }
  static glm::vec3 worldPoint(glm::vec2 map) { return {map.x / kMapScale, 0.f, map.y / kMapScale}; }
  glm::vec2 screenOf(glm::vec2 map) const;

 private:
  UIManager* ui() const;
  glm::vec3 playerPosition() const;
  float playerHeading() const;
  void fitPictures();
  void addPlaceIcons();
  void setZoom(float z);
  void setPan(glm::vec2 p);
  // Icons keep their size on screen whatever the zoom.
  void keepIconSizes();

  glm::vec2 groundMin_{-320.f}, groundMax_{320.f};
  std::vector<gx::Ref<gx::Object>> icons_;
};
