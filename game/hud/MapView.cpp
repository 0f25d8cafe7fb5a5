/*
 * Keeps the full map and the minimap in line with the world. Everything rests on one arrangement:
 * a picture's pivot is the world's origin and its icons are anchored there, so an icon's anchored
 * position is simply its map point. Zoom is the picture's local scale and pan its anchored
 * position; neither is stored here, they are read back from the picture. Pan is measured in the
 * parent's units and does not follow the scale, so a change of zoom has to be followed by setPan,
 * in that order.
 */
#include "game/hud/MapView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Managers.h"
#include "engine/core/Object.h"
#include "engine/core/TextTable.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/AnchoredRect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/ElementParts.h"
#include "game/director/GameManager.h"
#include "game/hud/CityMap.h"
#include "game/hud/MapIcons.h"
#include "game/hud/UIManager.h"
#include "game/player/PlayerController.h"

namespace {

// Where on its parent a child's anchored position counts from: the world's origin.
void anchorAtOrigin(gx::RectTransform& r, glm::vec2 origin) { r.anchorMin = r.anchorMax = origin; }

}  // namespace

UIManager* MapView::ui() const { return gx::need<UIManager>(); }

// Without a game manager or a player this answers the world's origin, and playerHeading answers 0,
// so the maps still have something to show.
glm::vec3 MapView::playerPosition() const {
  const GameManager* gm = gx::need<GameManager>();
  const PlayerController* p = gm ? gm->player.get() : nullptr;
  return p ? p->transform().position() : glm::vec3(0.f);
}

float MapView::playerHeading() const {
  const GameManager* gm = gx::need<GameManager>();
  const PlayerController* p = gm ? gm->player.get() : nullptr;
  return p ? p->transform().eulerAngles().y : 0.f;
}

void MapView::onStart() {
  // The bounds come first because both steps after it divide by their size. Icons must exist
  // before keepIconSizes can scale them and hide the street names. Without a CityMap the default
  // square of 640 metres stays.
  if (const CityMap* map = gx::need<CityMap>()) {
    groundMin_ = map->groundMin;
    groundMax_ = map->groundMax;
  }
  fitPictures();
  addPlaceIcons();
  keepIconSizes();
}

void MapView::fitPictures() {
  UIManager* u = ui();
  if (!u) return;
  // The ground must have some extent on both axes, since the origin's fraction is divided by it.
  // Ground from -200 to 600 puts the origin at 200 / 800 = 0.25 of the picture.
  const glm::vec2 size = groundMax_ - groundMin_;
  // The picture's pivot is the world's origin, so moving the picture by a map point brings
  // that point to the middle.
  const glm::vec2 origin = -groundMin_ / size;
  const CityMap* map = gx::need<CityMap>();
  const auto picture = map ? map->picture : nullptr;
  auto fit = [&](gx::RectTransform* r, float scale) {
    if (!r) return;
    r->sizeDelta = size * scale;
    r->pivot = origin;
    // The plain tint gives way to white only when there is a picture to show, as any other tint
    // would colour it.
    if (auto* image = r->object().get<gx::UiImage>(); image && picture) {
      image->picture = picture;
      image->color = glm::vec4(1.f);
    }
  };
  fit(u->mapImage.get(), kMapScale);
  fit(u->miniMap.get(), kMiniMapScale);
  for (gx::RectTransform* child : {u->mapPlayerPos.get(), u->marker.get()})
    if (child) anchorAtOrigin(*child, origin);
  if (placeIcons) {
    auto* r = placeIcons->get<gx::RectTransform>();
    if (r) r->pivot = origin;
  }
}

void MapView::addPlaceIcons() {
  const CityMap* map = gx::need<CityMap>();
  if (!placeIcons || !map) return;
  gx::World& world = object().world();
  const glm::vec2 origin = -groundMin_ / (groundMax_ - groundMin_);
  const auto badge = MapIcons::badge();
  for (const CityMap::Place& place : map->places) {
    const MapIcons::Look look = MapIcons::lookOf(place.kind);
    // Places are given in metres; the layer wants map units.
    const glm::vec2 at = place.at * kMapScale;
    // A road is a turned line of text without a badge. keepIconSizes recognises it by the "Road_"
    // at the start of its object's name, so the two have to change together.
    if (place.kind == CityMap::Kind::Road) {
      gx::RectTransform& r = *gx::anchoredRect(world, "Road_" + place.name, *placeIcons, origin, at, {260.f, 30.f})
                                  .get<gx::RectTransform>();
      anchorAtOrigin(r, origin);
      r.transform().setLocalEulerAngles({0.f, 0.f, place.angle});
      gx::uiLabel(r.object(), place.name, 22.f, {0.2f, 0.22f, 0.28f, 0.9f}, gx::Text::Align::MiddleCenter);
      icons_.emplace_back(r.object());
      continue;
    }
    gx::RectTransform& r =
        *gx::anchoredRect(world, "Place_" + place.name, *placeIcons, origin, at, {44.f, 44.f}).get<gx::RectTransform>();
    anchorAtOrigin(r, origin);
    auto& image = r.object().add<gx::UiImage>();
    image.picture = badge;
    image.color = look.colour;
    image.raycastTarget = false;
    gx::Object& glyph = world.create("Glyph", &r.object());
    glyph.add<gx::RectTransform>().stretch();
    gx::uiLabel(glyph, gx::text(look.glyph), 28.f, glm::vec4(1.f), gx::Text::Align::MiddleCenter);
    if (look.named) {
      gx::RectTransform& name = *gx::anchoredRect(world, "Name", r.object(), {1.f, 0.5f}, {96.f, 0.f}, {180.f, 40.f})
                                     .get<gx::RectTransform>();
      gx::uiLabel(name.object(), place.name, 28.f, {0.12f, 0.12f, 0.16f, 1.f}, gx::Text::Align::MiddleLeft);
    }
    // Only the outer object is listed; its character and name are children and scale with it.
    icons_.emplace_back(r.object());
  }
}

float MapView::zoom() const {
  const UIManager* u = ui();
  return u && u->mapImage ? u->mapImage->transform().localScale().x : 1.f;
}

glm::vec2 MapView::pan() const {
  const UIManager* u = ui();
  return u && u->mapImage ? u->mapImage->anchoredPosition() : glm::vec2(0.f);
}

glm::vec2 MapView::screenOf(glm::vec2 map) const {
  const UIManager* u = ui();
  return u && u->mapImage ? u->mapImage->localToScreen(map) : glm::vec2(0.f);
}

// Takes `z` as it is, so callers keep it in range. The slider is set without notifying, so that it
// follows the zoom without reporting a move of its own.
void MapView::setZoom(float z) {
  UIManager* u = ui();
  if (!u || !u->mapImage) return;
  u->mapImage->transform().setLocalScale(glm::vec3(z));
  if (u->mapZSlider) u->mapZSlider->setValueWithoutNotify(z);
  keepIconSizes();
}

void MapView::setPan(glm::vec2 p) {
  UIManager* u = ui();
  if (!u || !u->mapImage) return;
  // The middle of the view stays over the city, however far the map is dragged.
  const float unitsPerMetre = kMapScale * zoom();
  // The pan is turned into the world point at the middle of the view, held within the ground and
  // turned back. At zoom 8 a metre is 3.424 units, so a pan of -1500 means 438 metres, is held at
  // 320 and becomes about -1096.
  const glm::vec2 centre = glm::clamp(-p / unitsPerMetre, groundMin_, groundMax_);
  u->mapImage->setAnchoredPosition(-centre * unitsPerMetre);
}

void MapView::keepIconSizes() {
  // Icons inherit the picture's scale, so they get its inverse: 1/8 at zoom 8. The lower bound
  // avoids dividing by zero. Street names are hidden at the smallest zoom of 3 and shown at the
  // opening zoom of 8.
  const float z = std::max(zoom(), 1e-3f);
  UIManager* u = ui();
  if (!u) return;
  for (gx::RectTransform* r : {u->mapPlayerPos.get(), u->marker.get()})
    if (r) r->transform().setLocalScale(glm::vec3(1.f / z));
  for (const auto& icon : icons_)
    if (icon) icon->transform().setLocalScale(glm::vec3(1.f / z));
  // Street names only once the streets are wide enough to carry them.
  for (const auto& icon : icons_)
    if (icon && icon->name().rfind("Road_", 0) == 0) icon->setActive(z >= 5.f);
}

void MapView::open(bool show) {
  UIManager* u = ui();
  if (!u || !u->Map) return;
  u->Map->setActive(show);
  if (!show) return;
  const glm::vec3 p = playerPosition();
  setZoom(kOpenZoom);
  // Moves the player's point to the middle: 100 metres along x is 42.8 map units, so the pan is
  // -342.4 before setPan's limits.
  setPan(-mapPoint(p) * kOpenZoom);
  if (u->mapPlayerPos) {
    u->mapPlayerPos->setAnchoredPosition(mapPoint(p));
    // Headings run clockwise and interface angles the other way, hence the minus: at heading 90
    // the arrow points right, towards +x.
    u->mapPlayerPos->transform().setLocalEulerAngles({0.f, 0.f, -playerHeading()});
  }
}

void MapView::locatePlayer() {
  setZoom(kOpenZoom);
  setPan(-mapPoint(playerPosition()) * kOpenZoom);
}

void MapView::zoomFromSlider() {
  UIManager* u = ui();
  if (!u || !u->mapZSlider || !u->mapImage) return;
  // The old zoom is read before the scale changes, since the pan grows by their ratio: from 8 to
  // 12 a pan of -342.4 becomes -513.6, still the same world point. The scale is written directly
  // because the slider already holds the new value.
  const float before = std::max(zoom(), 1e-3f);
  const float after = u->mapZSlider->value();
  const glm::vec2 p = pan();
  u->mapImage->transform().setLocalScale(glm::vec3(after));
  keepIconSizes();
  setPan(p * (after / before));
}

void MapView::zoomAround(float factor, glm::vec2 screen) {
  UIManager* u = ui();
  // A pinch can yield a zero, negative or non-finite factor; none of these may reach the scale.
  if (!u || !u->mapImage || !std::isfinite(factor) || factor <= 0.f) return;
  const gx::Object* parent = u->mapImage->object().parent();
  const gx::RectTransform* view = parent ? parent->get<gx::RectTransform>() : nullptr;
  if (!view) return;
  const float before = std::max(zoom(), 1e-3f);
  const float after = std::clamp(before * factor, kMinZoom, kMaxZoom);
  // The map point under the fingers stays under them.
  const glm::vec2 m = view->screenToLocal(screen);
  // The ratio uses the limited zoom, not `factor`, so the map does not slide once a limit is
  // reached. With m = 100 and p = 20, going from 8 to 12 gives 100 - 80 * 1.5 = -20, and the
  // picture's point 10 is under the fingers both times. Near the city's edge setPan may still
  // shift it.
  const glm::vec2 p = pan();
  setZoom(after);
  setPan(m - (m - p) * (after / before));
}

void MapView::panBy(glm::vec2 screenDelta) {
  UIManager* u = ui();
  if (!u || !u->mapImage) return;
  const gx::Object* parent = u->mapImage->object().parent();
  const gx::RectTransform* view = parent ? parent->get<gx::RectTransform>() : nullptr;
  if (!view) return;
  // Subtracting the converted zero point cancels the view's own offset and leaves the drag as a
  // length in its units.
  setPan(pan() + view->screenToLocal(screenDelta) - view->screenToLocal(glm::vec2(0.f)));
}

void MapView::placeMarkerAt(glm::vec2 screen) {
  UIManager* u = ui();
  if (!u || !u->marker || !u->mapImage) return;
  // Local coordinates count from the pivot, the world's origin, so the result serves both as the
  // icon's position and as input to worldPoint, which puts the marker at height 0.
  const glm::vec2 map = u->mapImage->screenToLocal(screen);
  u->marker->setAnchoredPosition(map);
  if (GameManager* gm = gx::need<GameManager>()) {
    if (gm->worldMarker) gm->worldMarker->transform().setPosition(worldPoint(map));
    gm->ActivateMarker(true);
  }
}

void MapView::updateMiniMap() {
  UIManager* u = ui();
  if (!u) return;
  const glm::vec3 p = playerPosition();
  const float heading = playerHeading();
  // The picture moves against the player so that he stays at the centre, and the node around it
  // turns by his heading so that the way he faces is up.
  if (u->miniMap) u->miniMap->setAnchoredPosition({-kMiniMapScale * p.x, -kMiniMapScale * p.z});
  if (u->miniMapRotAnchor) u->miniMapRotAnchor->transform().setLocalEulerAngles({0.f, 0.f, heading});
  const GameManager* gm = gx::need<GameManager>();
  if (!miniMarker) return;
  const bool shown = gm && gm->ShowMarker && gm->worldMarker;
  miniMarker->object().setActive(shown);
  if (!shown) return;
  // Beyond the frame the waypoint waits at its edge, on the side it lies.
  const glm::vec3 w = gm->worldMarker->transform().position();
  // The offset stays in unturned axes because the marker hangs on the turning node. The frame does
  // not turn, so only the test against its edge uses the turned copy: at heading 90 a waypoint 10
  // to the right lies 10 up on the frame.
  glm::vec2 offset{(w.x - p.x) * kMiniMapScale, (w.z - p.z) * kMiniMapScale};
  const float a = glm::radians(heading), c = std::cos(a), s = std::sin(a);
  const glm::vec2 onFrame{c * offset.x - s * offset.y, s * offset.x + c * offset.y};
  const gx::Object* frame = u->miniMapRotAnchor ? u->miniMapRotAnchor->object().parent() : nullptr;
  const gx::RectTransform* fr = frame ? frame->get<gx::RectTransform>() : nullptr;
  // A frame of 300 gives 150 - 16 = 134. A waypoint reaching 268 is scaled by one half on both
  // axes, which keeps its direction and brings it to the edge.
  const float half = (fr ? std::min(fr->sizeDelta.x, fr->sizeDelta.y) * 0.5f : 150.f) - 16.f;
  const float reach = std::max(std::abs(onFrame.x), std::abs(onFrame.y));
  if (reach > half) offset *= half / reach;
  miniMarker->setAnchoredPosition(offset);
}
