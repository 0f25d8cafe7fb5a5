/*
 * Turns the landmark spots of the config into entries of the city plan. place() runs the steps in
 * order; each asks the site for a block, point or footprint, works out sizes and poses from it
 * and, apart from the hill, reserves the ground. Gun shop, properties and garages go through
 * addBuilding and store the index it returns, so plan_.buildings must not be reordered later.
 * Results are appended, so place() should run once per plan.
 */
#include "content/city/LandmarkPlacer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>
#include <string>

namespace gx {
namespace {

using Building = CityPlan::Building;

glm::vec2 flat(glm::vec3 v) { return {v.x, v.z}; }
// A quarter turn of the front, giving the direction along the wall: (0, 1) becomes (-1, 0) and (1,
// 0) becomes (0, 1).
glm::vec2 tangentOf(glm::vec2 front) { return {-front.y, front.x}; }

}  // namespace

void LandmarkPlacer::place() {
  layPark();
  raiseHill();
  openGunShop();
  buildProperties();
  buildGarages();
  placeSmallLandmarks();
}

void LandmarkPlacer::layPark() {
  const int block = site_.spotBlock(config_.park);
  plan_.blocks[static_cast<size_t>(block)].role = CityPlan::BlockRole::Park;
  CityPlan::Park& park = plan_.park;
  park.block = block;

  constexpr float kRadius = 12.f;
  constexpr int kSeats = 12;
  const PlanRect base = site_.spotFootprint(config_.ferrisWheel, {2.f * kRadius + 4.f, 6.f});
  const glm::vec2 c = base.centre();
  park.ferrisWheelBase = base;
  park.ferrisWheelRadius = kRadius;
  park.ferrisWheelYaw = 0.f;  // turns in the x-y plane, so it is seen from the streets north and south
  // High enough that the lowest cabin, hanging below its point on the rim, clears the 2 m base.
  park.ferrisWheelHub = {c.x, kRadius + 4.f, c.y};
  // Seats start at the east point and go round in steps of 30 degrees: seat 0 is level with the
  // hub, seat 3 is at the top, 28 m up, and seat 9 at the bottom, 4 m up.
  for (int k = 0; k < kSeats; ++k) {
    const float a = glm::two_pi<float>() * static_cast<float>(k) / static_cast<float>(kSeats);
    park.ferrisWheelSeats.push_back(park.ferrisWheelHub + glm::vec3(std::cos(a), std::sin(a), 0.f) * kRadius);
  }
  site_.reserve("ferris wheel", base);

  const PlanRect statue = site_.spotFootprint(config_.dinosaur, {10.f, 4.f});
  plan_.dinosaur = {statue, 8.f, 0.f};
  site_.reserve("dinosaur statue", statue);
  const glm::vec2 s = statue.centre();
  plan_.missionTargets.push_back({8, {{s.x, 2.f, s.y}, {16.f, 4.f, 10.f}}});
}

void LandmarkPlacer::raiseHill() {
  const int block = site_.spotBlock(config_.hill);
  plan_.blocks[static_cast<size_t>(block)].role = CityPlan::BlockRole::Hill;
  CityPlan::Hill& hill = plan_.hill;
  hill.block = block;
  hill.area = plan_.blocks[static_cast<size_t>(block)].lot;

  const glm::vec2 size = hill.area.size();
  // 2 m cells follow the slope closely; a huge lot gets coarser ones, not millions of them.
  const float cell = std::max(2.f, std::max(size.x, size.y) / 128.f);
  // Vertices outnumber cells by one: a 60 m side with 2 m cells gives 31. The minimum of 2 keeps
  // the divisions by columns - 1 and rows - 1 below from dividing by zero.
  hill.columns = std::max(2, static_cast<int>(std::ceil(size.x / cell)) + 1);
  hill.rows = std::max(2, static_cast<int>(std::ceil(size.y / cell)) + 1);
  const glm::vec2 top = site_.spotPoint(config_.hill);
  // A raised cosine that comes down to the flat ground before the lot's edge, so the fences
  // and pavements around it stay level.
  const float radius = std::min(size.x, size.y) * 0.45f;
  const float height = std::max(0.f, config_.hillHeight);
  for (int z = 0; z < hill.rows; ++z) {
    for (int x = 0; x < hill.columns; ++x) {
      const glm::vec2 p = hill.area.min + size * glm::vec2(x, z) / glm::vec2(hill.columns - 1, hill.rows - 1);
      // The clamp keeps the ground at zero beyond the radius; without it the cosine would climb
      // again. With a 27 m radius, a vertex 13.5 m from the top gets half the height.
      const float r = std::min(1.f, glm::distance(p, top) / radius);
      hill.heights.push_back(height * 0.5f * (1.f + std::cos(glm::pi<float>() * r)));
    }
  }
  hill.top = {top.x, hill.heightAt(top), top.y};
  plan_.missionTargets.push_back({5, {hill.top + glm::vec3(0.f, 1.5f, 0.f), {6.f, 3.f, 6.f}}});
}

int LandmarkPlacer::addBuilding(const CityConfig::Spot& spot, float frontWidth, float depth, float height,
                                CityPlan::BuildingRole role, std::string_view what) {
  const int block = site_.spotBlock(spot);
  const PlanRect& lot = plan_.blocks[static_cast<size_t>(block)].lot;
  // Which street it faces depends on the spot alone, so the footprint can be turned to suit.
  const glm::vec2 p = site_.spotPoint(spot);
  const glm::vec2 front = CitySite::frontOf({p, p}, lot);
  // The front width has to run along the street: the 18 by 12 m gun shop takes 18 m in x when it
  // faces north or south, but 12 m in x when it faces east or west.
  const glm::vec2 size = front.x == 0.f ? glm::vec2(frontWidth, depth) : glm::vec2(depth, frontWidth);
  Building building;
  building.block = block;
  building.role = role;
  building.footprint = site_.spotFootprint(spot, size);
  building.height = height;
  building.colour = {0.78f, 0.74f, 0.66f};
  building.facade = CityPlan::Facade::Shopfront;
  building.front = front;
  const bool garage = role == CityPlan::BuildingRole::Garage;
  // A 4 m garage gets a 3.7 m interior, which leaves the 0.3 m that CityBuildingBuilder needs for
  // the solid above a room. This has to happen before push_back, which stores a copy of the
  // building.
  CitySite::makeEnterable(building, garage ? height - 0.3f : config_.interiorHeight, garage ? 4.f : 1.6f);
  plan_.buildings.push_back(building);
  const int index = static_cast<int>(plan_.buildings.size()) - 1;
  // A negative shrink widens the rectangle by half of buildingGap on each side, so two landmark
  // buildings whose reserved areas just meet stand a full gap apart.
  site_.reserve(std::string(what), building.footprint.shrunk(-config_.buildingGap * 0.5f), index);
  return index;
}

void LandmarkPlacer::openGunShop() {
  const int b = addBuilding(config_.gunShop, 18.f, 12.f, 6.f, CityPlan::BuildingRole::GunShop, "gun shop");
  CityPlan::GunShop& shop = plan_.gunShop;
  shop.building = b;
  const Building& building = plan_.buildings[static_cast<size_t>(b)];
  const glm::vec2 front = building.front;
  const glm::vec2 side = tangentOf(front);
  const glm::vec2 centre = building.footprint.centre();
  // The front lies along one axis, so the product keeps the room's extent that way and zeroes the
  // other, and the sum is the depth. A room 17 m in x and 11 m in z with front (0, 1) has depth 11
  // and width 17.
  const glm::vec2 room = glm::abs(front) * glm::vec2(building.room.size.x, building.room.size.z);
  const float depth = room.x + room.y;
  const float width = glm::dot(glm::vec2(building.room.size.x, building.room.size.z), glm::abs(side));
  const float facing = CitySite::yawOf(front);

  // The guns hang along the back wall, each with its tag just below, facing the door.
  const size_t count = config_.shopGuns.size();
  const glm::vec2 back = centre - front * (depth * 0.5f - 0.4f);
  for (size_t k = 0; k < count; ++k) {
    const CityConfig::ShopGun& gun = config_.shopGuns[k];
    // Each gun gets the middle of an equal share of the wall, less 1 m at either end: three guns
    // on a 17 m width give t = -1/3, 0 and 1/3, so they hang 5 m apart.
    const float t = (static_cast<float>(k) + 0.5f) / static_cast<float>(count) - 0.5f;
    const glm::vec2 at = back + side * (t * (width - 2.f));
    const glm::vec2 tag = at + front * 0.3f;
    shop.guns.push_back({gun.name,
                         gun.weapon,
                         gun.price,
                         gun.bought,
                         fmt::format("{}$", gun.price),
                         {{at.x, 1.5f, at.y}, facing},
                         {tag.x, 1.0f, tag.y}});
  }
  const glm::vec2 shelf = centre + side * (width * 0.5f - 0.5f);
  const glm::vec2 crate = centre - side * (width * 0.5f - 0.8f);
  shop.ammoShelf = {{shelf.x, 0.f, shelf.y}, CitySite::yawOf(-side)};
  shop.grenadeCrate = {{crate.x, 0.f, crate.y}, CitySite::yawOf(side)};

  // The guns hang 0.4 m from the back wall, so 2 m puts the shopkeeper 1.6 m in front of them.
  const glm::vec2 keeper = centre - front * (depth * 0.5f - 2.f);
  plan_.shopkeepers.push_back({{keeper.x, 0.f, keeper.y}, facing});
  const glm::vec2 door = flat(building.door);
  // Just proud of the front wall's inside face (the wall is 0.3 m thick), where it can be seen and shot.
  const glm::vec2 button = door - front * 0.32f + side * (building.doorWidth * 0.5f + 0.6f);
  plan_.lightSwitch = {{{button.x, 1.3f, button.y}, CitySite::yawOf(-front)},
                       {centre.x, building.room.size.y - 0.2f, centre.y}};
  const glm::vec2 jukebox = centre + front * (depth * 0.5f - 1.f) + side * (width * 0.5f - 1.f);
  plan_.musicProps.push_back({{jukebox.x, 0.f, jukebox.y}, CitySite::yawOf(-side)});
}

void LandmarkPlacer::buildProperties() {
  for (const CityConfig::Property& property : config_.properties) {
    const std::string what = fmt::format("property {}", property.name);
    const int b = addBuilding(property.spot, 12.f, 10.f, 7.f, CityPlan::BuildingRole::Property, what);
    const Building& building = plan_.buildings[static_cast<size_t>(b)];
    const glm::vec2 front = building.front;
    const glm::vec2 side = tangentOf(front);
    const glm::vec2 door = flat(building.door);
    const float kerb = config_.kerbHeight;
    // The sign stands on the pavement beside the door, where the player looks when walking up.
    const glm::vec2 sign = door + front * (config_.pavementWidth * 0.5f) + side * 2.5f;
    const glm::vec2 lock = door + front * 0.3f;
    // Wide along the wall and thin through it, whichever way the building faces: a 1.6 m door
    // gives 2 m by 0.3 m. Centred at 1.2 m and 2.4 m high, the box reaches from the ground to just
    // over the 2.3 m door top in CityBuildingBuilder.
    const glm::vec2 lockSize = glm::abs(side) * (building.doorWidth + 0.4f) + glm::abs(front) * 0.3f;
    const glm::vec2 burst = door + front * 1.5f;
    plan_.properties.push_back({property.name,
                                property.price,
                                b,
                                {{sign.x, kerb, sign.y}, CitySite::yawOf(front)},
                                {{lock.x, 1.2f, lock.y}, {lockSize.x, 2.4f, lockSize.y}},
                                {burst.x, 1.f, burst.y}});
  }
}

void LandmarkPlacer::buildGarages() {
  for (const CityConfig::Garage& garage : config_.garages) {
    const std::string what = fmt::format("garage {}", garage.id);
    const int b = addBuilding(garage.spot, 7.f, 12.f, 4.f, CityPlan::BuildingRole::Garage, what);
    const Building& building = plan_.buildings[static_cast<size_t>(b)];
    const glm::vec2 c = building.footprint.centre();
    plan_.garages.push_back({garage.id, b, {{c.x, 0.f, c.y}, CitySite::yawOf(building.front)}});
  }
}

// Reserves the spot and returns a box resting on the ground. Its centre is lifted by half the
// height, so the tv and cassette take that half off again to get their ground point.
CityPlan::Box LandmarkPlacer::smallVolume(const CityConfig::Spot& spot, glm::vec3 size,
                                          std::string_view what) {
  const PlanRect area = site_.spotFootprint(spot, {size.x, size.z});
  site_.reserve(std::string(what), area);
  const glm::vec3 ground = site_.onGround(area.centre());
  return {ground + glm::vec3(0.f, size.y * 0.5f, 0.f), size};
}

void LandmarkPlacer::placeSmallLandmarks() {
  for (size_t k = 0; k < config_.savePoints.size(); ++k)
    plan_.savePoints.push_back(
        smallVolume(config_.savePoints[k], {2.f, 2.5f, 2.f}, fmt::format("save point {}", k)));

  const CityPlan::Box tv = smallVolume(config_.tv, {2.f, 1.2f, 2.f}, "tv");
  const PlanRect& tvLot = plan_.blocks[static_cast<size_t>(site_.spotBlock(config_.tv))].lot;
  const glm::vec2 tvAt = flat(tv.centre);
  // The minus sign turns the tv's back to the street that frontOf picks for its spot.
  plan_.tv = {{tv.centre.x, tv.centre.y - tv.size.y * 0.5f, tv.centre.z},
              CitySite::yawOf(-CitySite::frontOf({tvAt, tvAt}, tvLot))};

  const CityPlan::Box cassette = smallVolume(config_.cassette, {1.f, 0.2f, 1.f}, "cassette");
  plan_.cassette = {{cassette.centre.x, cassette.centre.y - cassette.size.y * 0.5f, cassette.centre.z}, 0.f};
}

}  // namespace gx
