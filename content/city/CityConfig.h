#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace gx {

// Everything about the city that a designer tunes: the grid, the roads, how buildings vary,
// and where the hand-placed landmarks go. The values live in content/data/city.toml alone:
// `builtInCityConfig()` is that file as the game was built, so a missing or broken copy on
// disk still gives the shipped city. A config made here is blank, not a city.
struct CityConfig {
  // A spot inside a block's lot: block column (west to east) and row (south to north), and
  // where in the lot as fractions of its size from the south-west corner.
  struct Spot {
    glm::ivec2 block{0, 0};
    glm::vec2 at{0.5f, 0.5f};
  };
  struct ShopGun {
    std::string name;
    std::string weapon;  // a WeaponType name: Rifle, ShotGun, Hand, Pistol, Grenade, launcher
    int price = 100;
    bool bought = false;
  };
  struct Property {
    std::string name;
    int price = 2000;
    Spot spot;
  };
  struct Garage {
    int id = 0;
    Spot spot;
  };

  // Grid
  float size = 0.f;  // m, square
  float blockSpacing = 0.f;  // m between road centre lines
  float verge = 0.f;  // m of grass outside the ring road

  // Roads: every `mainRoadEvery`-th road line (the ring included) is a main road.
  float streetWidth = 0.f;
  int streetLanes = 0;
  float mainRoadWidth = 0.f;
  int mainRoadLanes = 0;
  int mainRoadEvery = 0;
  float pavementWidth = 0.f;
  float kerbHeight = 0.f;
  float crossingWidth = 0.f;

  // Buildings
  float minBuildingHeight = 0.f;
  float maxBuildingHeight = 0.f;
  float buildingGap = 0.f;
  float interiorChance = 0.f;
  float interiorHeight = 0.f;
  std::vector<glm::vec3> palette;

  // Landmarks
  Spot park;
  Spot ferrisWheel;
  Spot dinosaur;
  Spot hill;
  float hillHeight = 0.f;
  Spot gunShop;
  std::vector<ShopGun> shopGuns;
  Spot tv;
  Spot cassette;
  std::vector<Property> properties;
  std::vector<Garage> garages;
  std::vector<Spot> savePoints;
  int billboards = 0;
  std::vector<std::string> billboardTexts;
  glm::ivec2 playerStartBlock{0, 0};
  std::string playerStartSide;  // the pavement of that block the player starts on

  // Scatter and pickups
  int parkTrees = 0;
  int hillTrees = 0;
  float streetTreeSpacing = 0.f;
  float lampSpacing = 0.f;
  int benchesPerBlock = 0;
  int parkBenches = 0;
  int litterPerBlock = 0;
  int windowPropsPerBuilding = 0;
  int moneyPickups = 0;
  int moneyAmount = 0;
  float fencePieceLength = 0.f;
  float fenceHeight = 0.f;
  int looseProps = 0;
  int musicProps = 0;

  // Traffic and people
  int routeBlocks = 0;  // blocks enclosed by the traffic loop
  int parkedCars = 0;
  int aiCars = 0;
  int manTargetsPerBlock = 0;
  int peopleSpawnsPerBlock = 0;
  int idlePeople = 0;
  int shopkeepers = 0;  // in ordinary interiors, besides the gun shop's

  std::vector<std::string> streetNames;
  std::vector<std::string> districtNames;
};

}  // namespace gx
