#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace gx {

// Everything about the city that a designer tunes: the grid, the roads, how buildings vary,
// and where the hand-placed landmarks go. The defaults are a complete city on their own, so a
// missing or broken content/data/city.toml still gives a playable scene.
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
  float size = 600.f;          // m, square
  float blockSpacing = 100.f;  // m between road centre lines
  float verge = 12.f;          // m of grass outside the ring road

  // Roads: every `mainRoadEvery`-th road line (the ring included) is a main road.
  float streetWidth = 10.f;
  int streetLanes = 2;
  float mainRoadWidth = 16.f;
  int mainRoadLanes = 4;
  int mainRoadEvery = 3;
  float pavementWidth = 4.f;
  float kerbHeight = 0.15f;
  float crossingWidth = 4.f;

  // Buildings
  float minBuildingHeight = 8.f;
  float maxBuildingHeight = 60.f;
  float buildingGap = 4.f;
  float interiorChance = 0.2f;
  float interiorHeight = 4.f;
  std::vector<glm::vec3> palette{{0.82f, 0.78f, 0.70f}, {0.65f, 0.45f, 0.38f}, {0.55f, 0.62f, 0.70f},
                                 {0.90f, 0.88f, 0.84f}, {0.72f, 0.60f, 0.42f}, {0.45f, 0.50f, 0.48f}};

  // Landmarks
  Spot park{{2, 3}, {0.5f, 0.5f}};
  Spot ferrisWheel{{2, 3}, {0.3f, 0.6f}};
  Spot dinosaur{{2, 3}, {0.75f, 0.3f}};
  Spot hill{{4, 4}, {0.5f, 0.5f}};
  float hillHeight = 22.f;
  Spot gunShop{{3, 2}, {0.3f, 0.05f}};
  std::vector<ShopGun> shopGuns{{"手枪", "Pistol", 0, true},
                                {"霰弹枪", "ShotGun", 1500, false},
                                {"步枪", "Rifle", 3000, false},
                                {"火箭筒", "launcher", 8000, false}};
  Spot tv{{1, 1}, {0.9f, 0.9f}};
  Spot cassette{{4, 4}, {0.85f, 0.2f}};
  std::vector<Property> properties{{"海景别墅", 2000, {{1, 4}, {0.7f, 0.05f}}},
                                   {"市中心公寓", 5000, {{3, 3}, {0.05f, 0.6f}}},
                                   {"湖畔小屋", 10000, {{5, 1}, {0.5f, 0.95f}}}};
  std::vector<Garage> garages{
      {1, {{1, 2}, {0.15f, 0.05f}}}, {2, {{4, 1}, {0.85f, 0.95f}}}, {3, {{2, 5}, {0.5f, 0.05f}}}};
  std::vector<Spot> savePoints{{{3, 2}, {0.7f, 0.05f}}, {{1, 4}, {0.3f, 0.05f}}};
  int billboards = 8;
  std::vector<std::string> billboardTexts{"格拉夫洛克斯可乐", "城市银行", "极速汽车"};
  glm::ivec2 playerStartBlock{2, 2};
  std::string playerStartSide = "north";  // the pavement of that block the player starts on

  // Scatter and pickups
  int parkTrees = 40;
  int hillTrees = 25;
  float streetTreeSpacing = 30.f;
  float lampSpacing = 25.f;
  int benchesPerBlock = 2;
  int parkBenches = 8;
  int litterPerBlock = 6;
  int windowPropsPerBuilding = 3;
  int moneyPickups = 20;
  int moneyAmount = 50;
  float fencePieceLength = 2.f;
  float fenceHeight = 1.1f;
  int looseProps = 40;
  int musicProps = 3;

  // Traffic and people
  int routeBlocks = 14;  // blocks enclosed by the traffic loop
  int parkedCars = 30;
  int aiCars = 8;
  int manTargetsPerBlock = 4;
  int peopleSpawnsPerBlock = 2;
  int idlePeople = 12;
  int shopkeepers = 4;  // in ordinary interiors, besides the gun shop's

  std::vector<std::string> streetNames{"长安街", "解放路", "人民路", "中山路", "建设路", "和平路", "新华路",
                                       "胜利路", "光明路", "幸福路", "朝阳路", "东风路", "黄河路", "长江路"};
  std::vector<std::string> districtNames{"西城区", "东城区", "南湖区", "北山区"};
};

}  // namespace gx
