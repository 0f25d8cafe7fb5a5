/*
 * Turns a CityPlan into a CityMap: a square picture of the ground and a list of labelled places in
 * the same ground metres. CityMapPainter::paint owns one Canvas and hands it to a series of
 * painting steps; each writes straight over the pixels already there, with no depth or blending,
 * so the order of the calls decides what stays visible. Canvas alone converts between metres and
 * pixels, turning the north axis over on the way. Once the finished pixels have been moved into
 * the map, listPlaces adds the labels without touching the picture.
 */
#include "content/cityscene/CityMapPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include "engine/core/TextTable.h"
#include "engine/render/Image.h"
#include "game/hud/CityMap.h"

namespace gx {
namespace {

using Rgb = glm::vec3;
// Channels run from 0 to 1 and become bytes in Canvas::put, so 0.74 is stored as 189.
constexpr Rgb kGrass{0.74f, 0.84f, 0.62f};
constexpr Rgb kRoad{0.40f, 0.42f, 0.47f};
constexpr Rgb kMainRoad{0.47f, 0.49f, 0.55f};
constexpr Rgb kCentreLine{0.96f, 0.84f, 0.35f};
constexpr Rgb kLaneLine{0.85f, 0.86f, 0.88f};
constexpr Rgb kPavement{0.82f, 0.81f, 0.78f};
constexpr Rgb kLot{0.91f, 0.89f, 0.85f};
constexpr Rgb kPark{0.55f, 0.77f, 0.44f};
constexpr Rgb kParkPath{0.86f, 0.80f, 0.64f};
constexpr Rgb kHillLow{0.53f, 0.72f, 0.40f}, kHillHigh{0.70f, 0.60f, 0.42f};
constexpr Rgb kBuilding{0.66f, 0.65f, 0.66f};
constexpr Rgb kGunShop{0.86f, 0.27f, 0.22f};
constexpr Rgb kProperty{0.96f, 0.74f, 0.22f};
constexpr Rgb kGarage{0.30f, 0.52f, 0.86f};
constexpr Rgb kStone{0.72f, 0.70f, 0.66f};
constexpr Rgb kWhite{1.f, 1.f, 1.f};

// A square picture over the ground, row 0 at the north edge.
class Canvas {
 public:
  // The scale comes from the width alone, so the ground must be square for rows and columns to
  // agree. Holding the width to at least 1 metre keeps an empty ground from dividing by zero.
  // Every byte starts at 255, and as put writes only the first three of each four, alpha stays
  // opaque.
  Canvas(const PlanRect& ground, int pixels)
      : ground_(ground), pixels_(pixels), perMetre_(static_cast<float>(pixels) / std::max(1.f, ground.size().x)),
        rgba_(static_cast<size_t>(pixels) * static_cast<size_t>(pixels) * 4, 255) {}

  // The pixel range is half open, so rectangles that share an edge meet with neither gap nor
  // overlap, and one whose opposite edges round to the same pixel draws nothing.
  void fill(const PlanRect& r, Rgb c) {
    const glm::ivec2 lo = column(r.min), hi = column(r.max);
    // Rows grow southward, so the north edge in hi.y is the first row and lo.y ends the loop. The
    // clamps drop whatever lies outside the picture.
    for (int y = std::max(0, hi.y); y < std::min(pixels_, lo.y); ++y)
      for (int x = std::max(0, lo.x); x < std::min(pixels_, hi.x); ++x) put(x, y, c);
  }
  // A frame `width` metres thick just inside the rectangle.
  void outline(const PlanRect& r, float width, Rgb c) {
    fill({r.min, {r.max.x, r.min.y + width}}, c);
    fill({{r.min.x, r.max.y - width}, r.max}, c);
    fill({r.min, {r.min.x + width, r.max.y}}, c);
    fill({{r.max.x - width, r.min.y}, r.max}, c);
  }
  // Scans the bounding square and keeps the pixels whose centres lie between inner and radius from
  // the middle. An inner of 0 gives a full disc, a larger one a ring.
  void disc(glm::vec2 centre, float radius, float inner, Rgb c) {
    const PlanRect box = PlanRect::around(centre, glm::vec2(radius * 2.f));
    const glm::ivec2 lo = column(box.min), hi = column(box.max);
    for (int y = std::max(0, hi.y); y < std::min(pixels_, lo.y); ++y)
      for (int x = std::max(0, lo.x); x < std::min(pixels_, hi.x); ++x) {
        const float d = glm::distance(ground(x, y), centre);
        if (d <= radius && d >= inner) put(x, y, c);
      }
  }
  // Every pixel of the rectangle, from its ground point.
  template <class F>
  void shade(const PlanRect& r, F colourAt) {
    const glm::ivec2 lo = column(r.min), hi = column(r.max);
    for (int y = std::max(0, hi.y); y < std::min(pixels_, lo.y); ++y)
      for (int x = std::max(0, lo.x); x < std::min(pixels_, hi.x); ++x) put(x, y, colourAt(ground(x, y)));
  }

  // Moves the pixels out rather than copying them, so nothing may be drawn on this canvas
  // afterwards.
  std::shared_ptr<Image> finish() { return std::make_shared<Image>(glm::ivec2(pixels_), std::move(rgba_)); }

 private:
  // The pixel whose corner is at this ground point (x right, rows down from the north).
  glm::ivec2 column(glm::vec2 p) const {
    // With 512 m of ground centred on the origin and 2048 pixels, the scale is 4 per metre: the
    // north-west corner (-256, 256) gives (0, 0) and the origin gives (1024, 1024). Points off the
    // ground give indices off the picture, so callers must clamp.
    return {static_cast<int>(std::lround((p.x - ground_.min.x) * perMetre_)),
            static_cast<int>(std::lround((ground_.max.y - p.y) * perMetre_))};
  }
  glm::vec2 ground(int x, int y) const {
    // The half moves from the pixel's corner to its centre: at 4 pixels per metre, pixel (0, 0) of
    // that ground samples (-255.875, 255.875).
    return {ground_.min.x + (static_cast<float>(x) + 0.5f) / perMetre_,
            ground_.max.y - (static_cast<float>(y) + 0.5f) / perMetre_};
  }
  // There is no bounds check here; the loops that call it have already clamped x and y. Colours
  // are clamped before the cast, and the added 0.5 rounds to the nearest byte.
  void put(int x, int y, Rgb c) {
    uint8_t* p = &rgba_[(static_cast<size_t>(y) * static_cast<size_t>(pixels_) + static_cast<size_t>(x)) * 4];
    for (int i = 0; i < 3; ++i) p[i] = static_cast<uint8_t>(std::clamp(c[i], 0.f, 1.f) * 255.f + 0.5f);
  }

  PlanRect ground_;
  int pixels_;
  float perMetre_;
  std::vector<uint8_t> rgba_;
};

// The strip along a road `offset` metres across its centre line, `width` wide.
PlanRect alongRoad(const CityPlan::Road& road, float offset, float width) {
  // For a road at coord 100, an offset of 2 and a width of 0.35 span 101.825 to 102.175 across it.
  const float a = road.coord + offset - width * 0.5f, b = road.coord + offset + width * 0.5f;
  return road.axis == CityPlan::Axis::EastWest ? PlanRect{{road.from, a}, {road.to, b}}
                                               : PlanRect{{a, road.from}, {b, road.to}};
}

// Ground that is road: a lane line stops short of it.
bool onJunction(const CityPlan& plan, glm::vec2 p) {
  for (const CityPlan::Junction& j : plan.junctions)
    if (j.area.contains(p)) return true;
  return false;
}

void paintRoads(const CityPlan& plan, Canvas& c) {
  for (const CityPlan::Road& road : plan.roads) c.fill(road.area, road.lanes.size() > 2 ? kMainRoad : kRoad);
  for (const CityPlan::Junction& j : plan.junctions) c.fill(j.area, kMainRoad);
  for (const CityPlan::Road& road : plan.roads) {
    // Dashes between lanes that run the same way, a solid line between the two directions.
    const bool main = road.lanes.size() > 2;
    // A sorted copy puts lanes that lie side by side next to each other, so each pair's mean
    // offset is the line between them: -1.75 and 1.75 meet at 0.
    std::vector<CityPlan::Lane> lanes = road.lanes;
    std::sort(lanes.begin(), lanes.end(), [](const auto& a, const auto& b) { return a.offset < b.offset; });
    for (size_t k = 0; k + 1 < lanes.size(); ++k) {
      const CityPlan::Lane& a = lanes[k];
      const CityPlan::Lane& b = lanes[k + 1];
      const float between = (a.offset + b.offset) * 0.5f;
      const bool divide = a.direction != b.direction;
      // The huge dash makes the loop run once, with the piece cut to the road's end. At 3 m,
      // dashes and gaps alternate: a road from 0 to 20 gets 0-3, 6-9, 12-15 and 18-20.
      const float dash = divide ? 1e6f : 3.f;
      for (float s = road.from; s < road.to; s += dash * 2.f) {
        CityPlan::Road piece = road;
        piece.from = s;
        piece.to = std::min(road.to, s + dash);
        const PlanRect line = alongRoad(piece, between, divide && main ? 0.6f : 0.35f);
        if (!onJunction(plan, line.centre())) c.fill(line, divide ? kCentreLine : kLaneLine);
      }
    }
  }
  // The junctions go back over the lines that ran into them.
  for (const CityPlan::Junction& j : plan.junctions) c.fill(j.area.shrunk(0.5f), kMainRoad);
  for (const CityPlan::Crossing& x : plan.crossings) {
    const glm::vec2 size = x.area.size();
    const bool stripesAlongX = size.x < size.y;  // a crossing over an east-west road runs north
    const float length = stripesAlongX ? size.y : size.x;
    // Stripes 0.7 m wide repeat every 1.4 m along the longer side. A length of 6 gives four,
    // starting at 0.5, 1.9, 3.3 and 4.7; the next, at 6.1, fails the test.
    for (float s = 0.5f; s + 0.6f < length; s += 1.4f) {
      PlanRect stripe = x.area;
      if (stripesAlongX) {
        stripe.min.y = x.area.min.y + s;
        stripe.max.y = stripe.min.y + 0.7f;
      } else {
        stripe.min.x = x.area.min.x + s;
        stripe.max.x = stripe.min.x + 0.7f;
      }
      c.fill(stripe, kWhite);
    }
  }
}

void paintBlocks(const CityPlan& plan, Canvas& c) {
  const CityPlan::Hill& hill = plan.hill;
  // At least 1, so a plan with a flat hill does not divide by zero below.
  const float top = std::max(1.f, hill.top.y);
  for (size_t b = 0; b < plan.blocks.size(); ++b) {
    const CityPlan::Block& block = plan.blocks[b];
    // The pavement goes down over the whole block first; the lot painted on top leaves it showing
    // as a border.
    c.fill(block.outer, kPavement);
    switch (block.role) {
      case CityPlan::BlockRole::Buildings:
        c.fill(block.lot, kLot);
        break;
      case CityPlan::BlockRole::Park: {
        c.fill(block.lot, kPark);
        const glm::vec2 mid = block.lot.centre();
        // Paths cross the park between the middles of its sides.
        c.fill({{block.lot.min.x, mid.y - 1.5f}, {block.lot.max.x, mid.y + 1.5f}}, kParkPath);
        c.fill({{mid.x - 1.5f, block.lot.min.y}, {mid.x + 1.5f, block.lot.max.y}}, kParkPath);
        break;
      }
      case CityPlan::BlockRole::Hill:
        // Bands of height, so the slope reads as contours.
        c.shade(block.lot, [&](glm::vec2 p) {
          const float h = hill.heightAt(p) / top;
          const float band = std::floor(h * 5.f) / 5.f;
          // A height of 0.61 of the top is 3.05 bands up: it takes the colour of band 0.6 and,
          // being within 0.06 of the band's start, is darkened as a contour. The second test keeps
          // the level foot, where the remainder is also 0, from turning dark.
          const bool contour = std::fmod(h * 5.f, 1.f) < 0.06f && h > 0.05f;
          const Rgb colour = glm::mix(kHillLow, kHillHigh, band);
          return contour ? colour * 0.85f : colour;
        });
        break;
    }
  }
}

void paintBuildings(const CityPlan& plan, Canvas& c) {
  for (const CityPlan::Building& b : plan.buildings) {
    Rgb colour = glm::mix(kBuilding, b.colour, 0.35f);
    if (b.role == CityPlan::BuildingRole::GunShop) colour = kGunShop;
    if (b.role == CityPlan::BuildingRole::Property) colour = kProperty;
    if (b.role == CityPlan::BuildingRole::Garage) colour = kGarage;
    // Taller buildings a little darker, as if seen from above in the afternoon.
    colour *= 1.f - std::min(b.height, 60.f) / 60.f * 0.18f;
    // By now a 30 m building keeps 0.91 of its colour, and one of 60 m or more keeps 0.82.
    c.fill(b.footprint, colour);
    c.outline(b.footprint, 0.6f, colour * 0.7f);
  }
}

void paintLandmarks(const CityPlan& plan, Canvas& c) {
  const CityPlan::Park& park = plan.park;
  c.fill(park.ferrisWheelBase, kStone);
  const glm::vec2 hub{park.ferrisWheelHub.x, park.ferrisWheelHub.z};
  // The smaller white disc drawn next leaves this one showing as a rim. A base 20 m wide gives
  // radii of 9 and 6; the lower limits keep the wheel visible on a small base.
  c.disc(hub, std::max(3.f, park.ferrisWheelBase.size().x * 0.45f), 0.f, kGunShop * 0.9f);
  c.disc(hub, std::max(2.f, park.ferrisWheelBase.size().x * 0.3f), 0.f, kWhite);
  c.fill(plan.dinosaur.base, kStone * 0.9f);
  c.outline(plan.dinosaur.base, 0.6f, kStone * 0.6f);
}

// Appends only, so the caller empties the list first. A negative building index means there is
// none, and it must be tested before centreOf uses it as a subscript.
void listPlaces(const CityPlan& plan, CityMap& map) {
  auto centreOf = [&](int building) {
    return plan.buildings[static_cast<size_t>(building)].footprint.centre();
  };
  using Kind = CityMap::Kind;
  if (plan.gunShop.building >= 0) map.places.push_back({Kind::GunShop, centreOf(plan.gunShop.building), gx::text("map.Place.GunShop")});
  for (const CityPlan::Box& s : plan.savePoints) map.places.push_back({Kind::SavePoint, {s.centre.x, s.centre.z}, gx::text("map.Place.SavePoint")});
  for (const CityPlan::Garage& g : plan.garages)
    map.places.push_back({Kind::Garage, {g.parking.position.x, g.parking.position.z}, gx::text("map.Place.Garage")});
  for (const CityPlan::Property& p : plan.properties)
    if (p.building >= 0) map.places.push_back({Kind::Property, centreOf(p.building), p.name});
  map.places.push_back({Kind::FerrisWheel, {plan.park.ferrisWheelHub.x, plan.park.ferrisWheelHub.z}, gx::text("map.Place.FerrisWheel")});
  map.places.push_back({Kind::Dinosaur, plan.dinosaur.base.centre(), gx::text("map.Place.Dinosaur")});
  map.places.push_back({Kind::Hill, {plan.hill.top.x, plan.hill.top.z}, gx::text("map.Place.Hill")});
  // Each road's name once, half a block off the middle so crossing names do not meet.
  const float halfBlock = plan.blocksPerSide > 0 ? plan.ground.size().x / static_cast<float>(plan.blocksPerSide) * 0.5f
                                                 : 50.f;
  for (const CityPlan::Road& road : plan.roads) {
    if (road.name.empty()) continue;
    // On 600 m of ground with 6 blocks a side the shift is 50 m, forward for even lines and back
    // for odd ones.
    const float along = (road.from + road.to) * 0.5f + (road.line % 2 == 0 ? halfBlock : -halfBlock);
    const bool eastWest = road.axis == CityPlan::Axis::EastWest;
    map.places.push_back({Kind::Road, eastWest ? glm::vec2(along, road.coord) : glm::vec2(road.coord, along),
                          road.name, eastWest ? 0.f : 90.f});
  }
}

}  // namespace

void CityMapPainter::paint(const CityPlan& plan, CityMap& into, int pixels) {
  // Square, so one scale holds across and up.
  const glm::vec2 centre = plan.ground.centre();
  // A ground of 600 by 400 becomes 600 by 600, with the extra strips left as grass.
  const float side = std::max(plan.ground.size().x, plan.ground.size().y);
  const PlanRect ground = PlanRect::around(centre, glm::vec2(side));
  Canvas canvas(ground, std::max(16, pixels));
  canvas.fill(ground, kGrass);
  paintBlocks(plan, canvas);
  paintRoads(plan, canvas);
  paintBuildings(plan, canvas);
  paintLandmarks(plan, canvas);
  into.picture = canvas.finish();
  // These are the squared bounds the canvas used, not the plan's own, so places line up with the
  // picture.
  into.groundMin = ground.min;
  into.groundMax = ground.max;
  into.places.clear();
  listPlaces(plan, into);
}

}  // namespace gx
