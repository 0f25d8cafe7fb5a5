/*
 * Builds the object trees of the minimap and the full-screen map and hands their moving parts to
 * UIManager and MapView as references. MapView later sizes the pictures, fills the empty place
 * layer and shifts everything through those references, so both builders have to run before
 * MapView::onStart. The button callbacks hold `ui` by reference, so it must outlive the objects
 * made here. Siblings made later lie over earlier ones, which gives the creation order its
 * meaning.
 */
#include "game/hud/MapBuilder.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/TextTable.h"
#include "engine/core/World.h"
#include "engine/ui/AnchoredRect.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/ElementParts.h"
#include "game/hud/MapIcons.h"
#include "game/hud/MapView.h"
#include "game/hud/PlaceMarker.h"
#include "game/hud/UIManager.h"

namespace {

constexpr glm::vec4 kFrame{0.05f, 0.06f, 0.08f, 0.85f};
constexpr glm::vec4 kBar{0.06f, 0.08f, 0.1f, 0.93f};
constexpr glm::vec4 kButton{0.15f, 0.18f, 0.22f, 0.9f};
constexpr glm::vec4 kGold{1.f, 0.85f, 0.2f, 1.f};
constexpr glm::vec4 kUnpainted{0.74f, 0.84f, 0.62f, 1.f};
constexpr glm::vec2 kCentre{0.5f, 0.5f}, kTopRight{1.f, 1.f}, kTopLeft{0.f, 1.f}, kBottomRight{1.f, 0.f},
    kBottomLeft{0.f, 0.f};

gx::Object& button(gx::World& world, const std::string& name, gx::Object& parent, glm::vec2 anchor, glm::vec2 at,
                   glm::vec2 size, const std::string& text, float font, std::function<void()> onClick) {
  gx::Object& o = gx::anchoredRect(world, name, parent, anchor, at, size);
  gx::uiImage(o, kButton);
  o.add<gx::Button>().onClick.push_back(std::move(onClick));
  gx::Object& l = world.create("Label", &o);
  l.add<gx::RectTransform>().stretch();
  gx::uiLabel(l, text, font);
  return o;
}

// A thin border around a frame, drawn over what the frame holds.
void border(gx::World& world, gx::Object& frame, glm::vec2 size, float width, glm::vec4 colour) {
  // Offsets count from the frame's centre, and a strip's middle lies half its width inside the
  // edge. For a 300 by 300 frame and width 4 the top strip sits at y = 150 - 2 = 148, so the mask
  // does not cut it.
  const glm::vec2 h = size * 0.5f;
  const struct {
    glm::vec2 at, size;
  } sides[] = {{{0.f, h.y - width * 0.5f}, {size.x, width}},
               {{0.f, -h.y + width * 0.5f}, {size.x, width}},
               {{-h.x + width * 0.5f, 0.f}, {width, size.y}},
               {{h.x - width * 0.5f, 0.f}, {width, size.y}}};
  for (const auto& s : sides)
    gx::uiImage(gx::anchoredRect(world, "Border", frame, kCentre, s.at, s.size), colour).raycastTarget = false;
}

// Finds the MapView on the UIManager's object or adds it the first time, so both builders fill the
// same one whichever runs first.
MapView& viewOf(UIManager& ui) {
  MapView* view = ui.object().get<MapView>();
  return view ? *view : ui.object().add<MapView>();
}

}  // namespace

void MapBuilder::buildMiniMap(gx::World& world, UIManager& ui, gx::Object& hud) {
  constexpr glm::vec2 kSize{300.f, 300.f};
  gx::Object& frame = gx::anchoredRect(world, "MiniMapFrame", hud, kTopRight, {-180.f, -180.f}, kSize);
  gx::uiImage(frame, kFrame);
  frame.add<gx::RectMask>();
  // The whole frame is the way into the full map.
  frame.add<gx::Button>().onClick.push_back([&ui] { ui.OpenMap(true); });
  // This node turns with the player's heading while the picture inside it slides with his
  // position. The player arrow and the border hang on the frame instead, so they stay upright.
  gx::Object& rot = gx::anchoredRect(world, "miniMapRotAnchor", frame, kCentre, {0.f, 0.f}, kSize);
  ui.miniMapRotAnchor = rot.get<gx::RectTransform>();
  gx::Object& mini = gx::anchoredRect(world, "miniMap", rot, kCentre, {0.f, 0.f}, kSize);
  // Pictures inside the frame give up touches, otherwise they would take the tap meant for the
  // frame's button.
  gx::uiImage(mini, kUnpainted).raycastTarget = false;
  ui.miniMap = mini.get<gx::RectTransform>();
  // North rides the turning map's rim.
  gx::Object& north = gx::anchoredRect(world, "MiniMapNorth", rot, kCentre, {0.f, 128.f}, {40.f, 40.f});
  // The badge's middle is 128 from the centre and its half side is 20, so upright it reaches 148
  // and stays within the frame's 150.
  gx::uiImage(north, {0.8f, 0.15f, 0.12f, 0.95f}).picture = MapIcons::badge();
  north.get<gx::UiImage>()->raycastTarget = false;
  gx::Object& n = world.create("Label", &north);
  n.add<gx::RectTransform>().stretch();
  gx::uiLabel(n, gx::text("map.MiniMapNorth"), 26.f);
  gx::Object& way = gx::anchoredRect(world, "MiniMapMarker", rot, kCentre, {0.f, 0.f}, {34.f, 34.f});
  gx::uiImage(way, glm::vec4(1.f)).picture = MapIcons::waypoint();
  way.get<gx::UiImage>()->raycastTarget = false;
  // Hidden until MapView::updateMiniMap finds a waypoint to show. As a child of the turning node
  // it is placed in unturned map axes.
  way.setActive(false);
  gx::Object& me = gx::anchoredRect(world, "MiniMapPlayer", frame, kCentre, {0.f, 0.f}, {40.f, 40.f});
  gx::uiImage(me, glm::vec4(1.f)).picture = MapIcons::playerArrow();
  me.get<gx::UiImage>()->raycastTarget = false;
  border(world, frame, kSize, 4.f, {0.95f, 0.95f, 0.95f, 0.8f});

  viewOf(ui).miniMarker = way.get<gx::RectTransform>();
}

void MapBuilder::buildMap(gx::World& world, UIManager& ui, gx::Object& canvas) {
  gx::Object& map = world.create("Map", &canvas);
  map.add<gx::RectTransform>().stretch();
  gx::uiImage(map, {0.1f, 0.12f, 0.14f, 1.f});
  map.add<gx::RectMask>();
  // The map starts closed; MapView::open switches this object on and off.
  map.setActive(false);
  ui.Map = map;

  // The size only holds until MapView::fitPictures replaces it. It matches the default ground: 640
  // metres at 0.428 units a metre is about 274.
  gx::Object& picture = gx::anchoredRect(world, "mapImage", map, kCentre, {0.f, 0.f}, {274.f, 274.f});
  gx::uiImage(picture, kUnpainted);
  picture.add<PlaceMarker>();
  ui.mapImage = picture.get<gx::RectTransform>();
  // Made before the waypoint and the player arrow so that both are drawn over the place badges.
  // MapView::addPlaceIcons fills it.
  gx::Object& places = world.create("MapPlaces", &picture);
  places.add<gx::RectTransform>().stretch();
  viewOf(ui).placeIcons = places;
  gx::Object& mark = gx::anchoredRect(world, "marker", picture, kCentre, {0.f, 0.f}, {56.f, 56.f});
  gx::uiImage(mark, glm::vec4(1.f)).picture = MapIcons::waypoint();
  mark.get<gx::UiImage>()->raycastTarget = false;
  mark.setActive(false);
  ui.marker = mark.get<gx::RectTransform>();
  gx::Object& me = gx::anchoredRect(world, "mapPlayerPos", picture, kCentre, {0.f, 0.f}, {60.f, 60.f});
  gx::uiImage(me, glm::vec4(1.f)).picture = MapIcons::playerArrow();
  me.get<gx::UiImage>()->raycastTarget = false;
  ui.mapPlayerPos = me.get<gx::RectTransform>();

  // The bar along the top: what this is and the way out.
  gx::Object& bar = world.create("MapBar", &map);
  // The anchors span the whole top edge, so a width delta of 0 means exactly as wide as the map,
  // and the top pivot lets the 110 units hang down from that edge. Children at y = -55 are
  // therefore centred in the bar.
  auto& barRect = bar.add<gx::RectTransform>();
  barRect.anchorMin = {0.f, 1.f};
  barRect.anchorMax = {1.f, 1.f};
  barRect.pivot = {0.5f, 1.f};
  barRect.sizeDelta = {0.f, 110.f};
  gx::uiImage(bar, kBar);
  gx::uiLabel(gx::anchoredRect(world, "MapTitle", bar, kTopLeft, {200.f, -55.f}, {320.f, 90.f}), gx::text("map.MapTitle"),
        52.f, kGold, gx::Text::Align::MiddleLeft);
  gx::uiLabel(gx::anchoredRect(world, "MapHint", bar, {0.5f, 1.f}, {0.f, -55.f}, {900.f, 80.f}), gx::text("map.MapHint"),
        34.f, {0.85f, 0.88f, 0.9f, 1.f});
  button(world, "MapClose", bar, kTopRight, {-110.f, -55.f}, {180.f, 86.f}, gx::text("map.MapClose"), 42.f,
         [&ui] { ui.OpenMap(false); });

  // Bottom right: zoom out, the zoom slider, zoom in, and back to where the player is.
  gx::Object& zoom = gx::anchoredRect(world, "mapZSlider", map, kBottomRight, {-300.f, 80.f}, {320.f, 40.f});
  gx::uiImage(zoom, {0.2f, 0.22f, 0.26f, 0.9f});
  auto& slider = zoom.add<gx::Slider>();
  slider.minValue = MapView::kMinZoom;
  slider.maxValue = MapView::kMaxZoom;
  // The slider starts at the zoom MapView::open applies, between the limits of 3 and 24 set just
  // before.
  slider.setValueWithoutNotify(MapView::kOpenZoom);
  gx::Object& fill = world.create("Fill", &zoom);
  auto& fillRect = fill.add<gx::RectTransform>();
  fillRect.anchorMin = {0.f, 0.f};
  fillRect.anchorMax = {0.f, 1.f};
  fillRect.sizeDelta = {0.f, 0.f};
  gx::uiImage(fill, {0.95f, 0.75f, 0.15f, 0.9f}).raycastTarget = false;
  slider.fillRect = fill.get<gx::RectTransform>();
  gx::Object& handle = gx::anchoredRect(world, "Handle", zoom, {0.f, 0.5f}, {0.f, 0.f}, {44.f, 64.f});
  gx::uiImage(handle, glm::vec4(1.f)).raycastTarget = false;
  slider.handleRect = handle.get<gx::RectTransform>();
  ui.mapZSlider = slider;
  // Makes a click handler that multiplies the zoom, so one press in and one press out cancel: 8
  // becomes 12, then 8 again. The factor is held by value because the handler outlives this call,
  // and the slider is looked up at each click.
  auto step = [&ui](float factor) {
    return [&ui, factor] {
      if (ui.mapZSlider) ui.mapZSlider->setValue(ui.mapZSlider->value() * factor);
    };
  };
  // The two zoom buttons sit 230 to either side of the slider's middle at -300. The slider ends
  // 160 from it and a button begins 185 from it, leaving a gap of 25.
  button(world, "MapZoomOut", map, kBottomRight, {-530.f, 80.f}, {90.f, 90.f}, gx::text("map.MapZoomOut"), 56.f, step(1.f / 1.5f));
  button(world, "MapZoomIn", map, kBottomRight, {-70.f, 80.f}, {90.f, 90.f}, gx::text("map.MapZoomIn"), 56.f, step(1.5f));
  button(world, "MapLocate", map, kBottomRight, {-140.f, 210.f}, {230.f, 90.f}, gx::text("map.MapLocate"), 40.f,
         [&ui] { ui.LocatePlayerOnMap(); });
  // Bottom left: what the badges stand for.
  gx::Object& legend = gx::anchoredRect(world, "MapLegend", map, kBottomLeft, {350.f, 70.f}, {640.f, 84.f});
  gx::uiImage(legend, kBar);
  // Save points, garages and properties get no written name on the map, so this row is what
  // explains their badges. Colours and characters come from MapIcons::lookOf, which keeps the
  // legend in step with the map.
  const struct {
    CityMap::Kind kind;
    const char* name;
  } entries[] = {{CityMap::Kind::GunShop, "map.Legend.GunShop"}, {CityMap::Kind::SavePoint, "map.Legend.SavePoint"},
                 {CityMap::Kind::Garage, "map.Legend.Garage"}, {CityMap::Kind::Property, "map.Legend.Property"}};
  // The badges fall at -255, -95, 65 and 225. A badge reaches 24 to the right of x and its name
  // box starts at x + 78 - 45 = x + 33, so 9 units part them.
  float x = -255.f;
  for (const auto& e : entries) {
    const MapIcons::Look look = MapIcons::lookOf(e.kind);
    gx::Object& badge = gx::anchoredRect(world, "LegendBadge", legend, kCentre, {x, 0.f}, {48.f, 48.f});
    auto& picture = gx::uiImage(badge, look.colour);
    picture.picture = MapIcons::badge();
    picture.raycastTarget = false;
    gx::Object& glyph = world.create("Glyph", &badge);
    glyph.add<gx::RectTransform>().stretch();
    gx::uiLabel(glyph, gx::text(look.glyph), 30.f);
    gx::uiLabel(gx::anchoredRect(world, "LegendName", legend, kCentre, {x + 78.f, 0.f}, {90.f, 60.f}), gx::text(e.name),
          30.f);
    x += 160.f;
  }
}
