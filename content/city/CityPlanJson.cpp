/*
 * Turns a plan into JSON through nlohmann's converters: small ones for vectors and rectangles,
 * name tables for the enums, and a field list for each plan struct. Returning a plan from `full`
 * runs the CityPlan converter, which descends through the nested structs and vectors by finding a
 * `to_json` for each element type. `summary` goes another way and builds its object by hand, from
 * container sizes and three counting loops. A new plan field appears in neither result until it is
 * added here.
 */
#include "content/city/CityPlanJson.h"

#include <nlohmann/json.hpp>

namespace glm {

// These sit in namespace glm because nlohmann finds `to_json` by argument-dependent lookup, which
// searches the namespace of the argument's type. Each vector becomes a plain array, so a ground
// point at x 3, z 7 is written as [3.0, 7.0], the second number being north.
inline void to_json(nlohmann::json& j, const vec2& v) { j = {v.x, v.y}; }
inline void to_json(nlohmann::json& j, const vec3& v) { j = {v.x, v.y, v.z}; }
inline void to_json(nlohmann::json& j, const ivec2& v) { j = {v.x, v.y}; }

}  // namespace glm

namespace gx {

// Enums are written by name, so reordering the enumerators leaves the JSON unchanged; without a
// table nlohmann would write the underlying number. A value with no entry is written as the first
// pair of its table, so an enumerator added to CityPlan but not here would pass for "EastWest",
// "Plain" or whichever name leads.
NLOHMANN_JSON_SERIALIZE_ENUM(CityPlan::Axis, {{CityPlan::Axis::EastWest, "EastWest"},
                                              {CityPlan::Axis::NorthSouth, "NorthSouth"}})
NLOHMANN_JSON_SERIALIZE_ENUM(CityPlan::Facade, {{CityPlan::Facade::Plain, "Plain"},
                                                {CityPlan::Facade::Windows, "Windows"},
                                                {CityPlan::Facade::Glass, "Glass"},
                                                {CityPlan::Facade::Brick, "Brick"},
                                                {CityPlan::Facade::Shopfront, "Shopfront"}})
NLOHMANN_JSON_SERIALIZE_ENUM(CityPlan::BuildingRole, {{CityPlan::BuildingRole::Generic, "Generic"},
                                                      {CityPlan::BuildingRole::GunShop, "GunShop"},
                                                      {CityPlan::BuildingRole::Property, "Property"},
                                                      {CityPlan::BuildingRole::Garage, "Garage"}})
NLOHMANN_JSON_SERIALIZE_ENUM(CityPlan::ScatterKind, {{CityPlan::ScatterKind::Tree, "Tree"},
                                                     {CityPlan::ScatterKind::Lamp, "Lamp"},
                                                     {CityPlan::ScatterKind::Bench, "Bench"},
                                                     {CityPlan::ScatterKind::Litter, "Litter"},
                                                     {CityPlan::ScatterKind::WindowProp, "WindowProp"}})
NLOHMANN_JSON_SERIALIZE_ENUM(CityPlan::PropKind, {{CityPlan::PropKind::Crate, "Crate"},
                                                  {CityPlan::PropKind::Barrel, "Barrel"},
                                                  {CityPlan::PropKind::Cone, "Cone"},
                                                  {CityPlan::PropKind::Box, "Box"}})
NLOHMANN_JSON_SERIALIZE_ENUM(CityPlan::BlockRole, {{CityPlan::BlockRole::Buildings, "Buildings"},
                                                   {CityPlan::BlockRole::Park, "Park"},
                                                   {CityPlan::BlockRole::Hill, "Hill"}})

inline void to_json(nlohmann::json& j, const PlanRect& r) { j = {{"min", r.min}, {"max", r.max}}; }

// Serialise only: nothing reads a plan back, it is always generated.
#define GX_PLAN_JSON(Type, ...)                                                       \
  inline void to_json(nlohmann::json& nlohmann_json_j, const Type& nlohmann_json_t) { \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))          \
  }

// Each list names the members to write, and the member name is also the JSON key, so renaming a
// field in CityPlan changes the output. The order within a list does not matter, because
// nlohmann::json keeps object keys sorted. A member left out is dropped silently, and two plans
// that differ only there would compare as equal.
GX_PLAN_JSON(CityPlan::Placement, position, yaw)
GX_PLAN_JSON(CityPlan::Box, centre, size)
GX_PLAN_JSON(CityPlan::Lane, offset, direction, width)
GX_PLAN_JSON(CityPlan::Road, name, axis, line, coord, from, to, width, lanes, area)
GX_PLAN_JSON(CityPlan::Junction, grid, centre, area, eastWestRoad, northSouthRoad)
GX_PLAN_JSON(CityPlan::Crossing, area, road, junction, blockA, blockB)
GX_PLAN_JSON(CityPlan::Block, grid, role, district, outer, lot, kerbHeight, pavement)
GX_PLAN_JSON(CityPlan::Building, block, role, footprint, height, colour, facade, front, interior, room, door,
             doorWidth)
GX_PLAN_JSON(CityPlan::Door, building, placement, width, height)
GX_PLAN_JSON(CityPlan::Park, block, ferrisWheelHub, ferrisWheelYaw, ferrisWheelRadius, ferrisWheelSeats,
             ferrisWheelBase)
GX_PLAN_JSON(CityPlan::Hill, block, area, columns, rows, heights, top)
GX_PLAN_JSON(CityPlan::Statue, base, height, yaw)
GX_PLAN_JSON(CityPlan::MissionTarget, index, volume)
GX_PLAN_JSON(CityPlan::DisplayGun, name, weapon, price, bought, label, gun, priceTag)
GX_PLAN_JSON(CityPlan::GunShop, building, guns, ammoShelf, grenadeCrate)
GX_PLAN_JSON(CityPlan::Property, name, price, building, sign, lock, particlePos)
GX_PLAN_JSON(CityPlan::Garage, id, building, parking)
GX_PLAN_JSON(CityPlan::Billboard, building, placement, size, text)
GX_PLAN_JSON(CityPlan::LandmarkArea, name, area, building)
GX_PLAN_JSON(CityPlan::ScatterItem, kind, placement, layer)
GX_PLAN_JSON(CityPlan::StreetSign, placement, text, layer)
GX_PLAN_JSON(CityPlan::MoneyPickup, position, amount)
GX_PLAN_JSON(CityPlan::Fence, start, end, height, pieces)
GX_PLAN_JSON(CityPlan::Prop, kind, placement, size, mass)
GX_PLAN_JSON(CityPlan::LightSwitch, button, light)
GX_PLAN_JSON(CityPlan::CarNavMarker, volume, yaw)
GX_PLAN_JSON(CityPlan::CarSpawn, placement, aiDriven, aiTarget)
GX_PLAN_JSON(CityPlan, seed, size, ground, blocksPerSide, roads, junctions, crossings, blocks, buildings,
             doors, park, hill, dinosaur, missionTargets, gunShop, properties, garages, savePoints, tv,
             cassette, billboards, landmarkAreas, scatter, streetSigns, money, fences, looseProps, musicProps,
             lightSwitch, carTargets, carNavMarkers, manTargets, peopleSpawns, carSpawns, idlePeople,
             shopkeepers, playerStart)

#undef GX_PLAN_JSON

nlohmann::json CityPlanJson::full(const CityPlan& plan) { return plan; }

// Plans with equal summaries can still differ in where things stand, which takes `full` to see.
// The park, hill, statue, tv, cassette, light switch, mission targets and landmark areas have no
// entry.
nlohmann::json CityPlanJson::summary(const CityPlan& plan) {
  int interiors = 0;
  for (const CityPlan::Building& b : plan.buildings) interiors += b.interior ? 1 : 0;
  // Pieces are summed over the fences: two fences of 5 and 7 pieces give `fences` 2 and
  // `fencePieces` 12.
  int pieces = 0;
  for (const CityPlan::Fence& f : plan.fences) pieces += static_cast<int>(f.pieces.size());
  int aiCars = 0;
  for (const CityPlan::CarSpawn& c : plan.carSpawns) aiCars += c.aiDriven ? 1 : 0;
  // Each entry is a pair led by a string, which is what makes nlohmann build an object; one entry
  // of another shape would turn the whole list into an array. Car spawns are split in two: 12
  // spawns with 3 AI driven give `parkedCars` 9 and `aiCars` 3. `playerStart` is written whole, as
  // a position and yaw.
  return {{"seed", plan.seed},
          {"size", plan.size},
          {"blocks", plan.blocks.size()},
          {"roads", plan.roads.size()},
          {"junctions", plan.junctions.size()},
          {"crossings", plan.crossings.size()},
          {"buildings", plan.buildings.size()},
          {"interiors", interiors},
          {"doors", plan.doors.size()},
          {"shopGuns", plan.gunShop.guns.size()},
          {"properties", plan.properties.size()},
          {"garages", plan.garages.size()},
          {"savePoints", plan.savePoints.size()},
          {"billboards", plan.billboards.size()},
          {"scatter", plan.scatter.size()},
          {"streetSigns", plan.streetSigns.size()},
          {"money", plan.money.size()},
          {"fences", plan.fences.size()},
          {"fencePieces", pieces},
          {"looseProps", plan.looseProps.size()},
          {"musicProps", plan.musicProps.size()},
          {"carTargets", plan.carTargets.size()},
          {"carNavMarkers", plan.carNavMarkers.size()},
          {"manTargets", plan.manTargets.size()},
          {"peopleSpawns", plan.peopleSpawns.size()},
          {"parkedCars", static_cast<int>(plan.carSpawns.size()) - aiCars},
          {"aiCars", aiCars},
          {"idlePeople", plan.idlePeople.size()},
          {"shopkeepers", plan.shopkeepers.size()},
          {"playerStart", plan.playerStart}};
}

}  // namespace gx
