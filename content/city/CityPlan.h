#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "content/city/PlanRect.h"

namespace gx {

// The city scene as data: where every road, building, landmark, prop, route point and spawn
// point goes. The scene builder turns it into objects, meshes, colliders and nav geometry;
// nothing here knows about the engine, so the plan can be generated, checked and compared in
// tests without a scene. Positions are world metres (x east, y up, z north), yaws degrees.
struct CityPlan {
  // Small details sit on their own layers so that each quality level's per-layer culling
  // distance decides how far they are drawn.
  static constexpr int kLayerDefault = 0;
  static constexpr int kLayerStreetFurniture = 14;  // lamps, benches
  static constexpr int kLayerSigns = 15;            // street signs, window props
  static constexpr int kLayerLitter = 16;

  enum class Axis : uint8_t { EastWest, NorthSouth };
  enum class Facade : uint8_t { Plain, Windows, Glass, Brick, Shopfront };
  enum class BuildingRole : uint8_t { Generic, GunShop, Property, Garage };
  enum class ScatterKind : uint8_t { Tree, Lamp, Bench, Litter, WindowProp };
  enum class PropKind : uint8_t { Crate, Barrel, Cone, Box };
  enum class BlockRole : uint8_t { Buildings, Park, Hill };

  struct Placement {
    glm::vec3 position{0.f};
    float yaw = 0.f;
  };
  struct Box {
    glm::vec3 centre{0.f};
    glm::vec3 size{0.f};
  };

  // A lane runs along its road, `offset` metres from the centre line across it (toward +z for
  // an east-west road, +x for a north-south one); `direction` +1 drives toward +x/+z.
  struct Lane {
    float offset = 0.f;
    int direction = 1;
    float width = 0.f;
  };
  struct Road {
    std::string name;
    Axis axis = Axis::EastWest;
    int line = 0;       // index of the road line along the other axis
    float coord = 0.f;  // the centre line's z (east-west) or x (north-south)
    float from = 0.f;   // extent along the road
    float to = 0.f;
    float width = 0.f;
    std::vector<Lane> lanes;
    PlanRect area;  // the carriageway
  };
  struct Junction {
    glm::ivec2 grid{0, 0};  // (north-south road line, east-west road line)
    glm::vec2 centre{0.f};
    PlanRect area;
    int eastWestRoad = -1;
    int northSouthRoad = -1;
  };
  // A zebra strip across one road just beside a junction, joining the pavements of the
  // blocks on either side.
  struct Crossing {
    PlanRect area;
    int road = -1;
    int junction = -1;
    int blockA = -1;
    int blockB = -1;
  };
  struct Block {
    glm::ivec2 grid{0, 0};
    BlockRole role = BlockRole::Buildings;
    std::string district;
    PlanRect outer;  // kerb to kerb
    PlanRect lot;    // inside the pavement
    float kerbHeight = 0.f;
    // The pavement is the ring between `outer` and `lot`, split into four strips.
    std::vector<PlanRect> pavement;
  };
  struct Building {
    int block = -1;
    BuildingRole role = BuildingRole::Generic;
    PlanRect footprint;
    float height = 0.f;
    glm::vec3 colour{1.f};
    Facade facade = Facade::Plain;
    glm::vec2 front{0.f, 1.f};  // outward normal of the street side
    bool interior = false;      // enterable: a room with a door and an "Inter" volume
    Box room;                   // the room's inside, when `interior`
    glm::vec3 door{0.f};        // centre of the doorway at floor level
    float doorWidth = 0.f;
  };
  struct Door {
    int building = -1;
    Placement placement;  // hinge side at the doorway, facing out
    float width = 0.f;
    float height = 0.f;
  };
  struct Park {
    int block = -1;
    glm::vec3 ferrisWheelHub{0.f};
    float ferrisWheelYaw = 0.f;
    float ferrisWheelRadius = 0.f;
    std::vector<glm::vec3> ferrisWheelSeats;  // at rest
    PlanRect ferrisWheelBase;
  };
  // A smooth bump on a regular height grid over the hill block's lot.
  struct Hill {
    int block = -1;
    PlanRect area;
    int columns = 0;             // vertices along x
    int rows = 0;                // vertices along z
    std::vector<float> heights;  // row-major, row 0 at area.min.y
    glm::vec3 top{0.f};
    float heightAt(glm::vec2 p) const;
  };
  struct Statue {
    PlanRect base;
    float height = 0.f;
    float yaw = 0.f;
  };
  struct MissionTarget {
    int index = 0;  // the tutorial step it finishes
    Box volume;
  };
  struct DisplayGun {
    std::string name;
    std::string weapon;
    int price = 0;
    bool bought = false;
    std::string label;
    Placement gun;  // tagged "WPN"
    glm::vec3 priceTag{0.f};
  };
  struct GunShop {
    int building = -1;
    std::vector<DisplayGun> guns;
    Placement ammoShelf;     // "Ammo"
    Placement grenadeCrate;  // "Nade"
  };
  struct Property {
    std::string name;
    int price = 0;
    int building = -1;
    Placement sign;  // "Propt"
    Box lock;        // bars the door until bought
    glm::vec3 particlePos{0.f};
  };
  struct Garage {
    int id = 0;
    int building = -1;
    Placement parking;  // facing out of the door
  };
  struct Billboard {
    int building = -1;
    Placement placement;
    glm::vec2 size{0.f};
    std::string text;
  };
  struct LandmarkArea {
    std::string name;
    PlanRect area;
    int building = -1;  // the landmark's own building, which may fill the area
  };
  struct ScatterItem {
    ScatterKind kind = ScatterKind::Tree;
    Placement placement;
    int layer = kLayerDefault;
  };
  struct StreetSign {
    Placement placement;
    std::string text;
    int layer = kLayerSigns;
  };
  struct MoneyPickup {
    glm::vec3 position{0.f};
    int amount = 0;
  };
  struct Fence {
    glm::vec3 start{0.f};
    glm::vec3 end{0.f};
    float height = 0.f;
    std::vector<Box> pieces;  // "Fence", children of the fence object
  };
  struct Prop {
    PropKind kind = PropKind::Crate;
    Placement placement;
    glm::vec3 size{0.f};
    float mass = 0.f;
  };
  struct LightSwitch {
    Placement button;  // "Act" with switchLight
    glm::vec3 light{0.f};
  };
  struct CarNavMarker {
    Box volume;
    float yaw = 0.f;
  };
  struct CarSpawn {
    Placement placement;
    bool aiDriven = false;
    glm::vec3 aiTarget{0.f};
  };

  uint64_t seed = 0;
  float size = 0.f;
  PlanRect ground;

  std::vector<Road> roads;
  std::vector<Junction> junctions;
  std::vector<Crossing> crossings;
  std::vector<Block> blocks;
  std::vector<Building> buildings;
  std::vector<Door> doors;  // "HDoor"

  Park park;
  Hill hill;
  Statue dinosaur;
  std::vector<MissionTarget> missionTargets;
  GunShop gunShop;
  std::vector<Property> properties;
  std::vector<Garage> garages;
  std::vector<Box> savePoints;  // "Save"
  Placement tv;                 // "Tv"
  Placement cassette;
  std::vector<Billboard> billboards;
  std::vector<LandmarkArea> landmarkAreas;  // kept clear of each other and of buildings

  std::vector<ScatterItem> scatter;
  std::vector<StreetSign> streetSigns;
  std::vector<MoneyPickup> money;
  std::vector<Fence> fences;
  std::vector<Prop> looseProps;       // "Phzx"
  std::vector<Placement> musicProps;  // "Act"
  LightSwitch lightSwitch;

  // The traffic route in driving order; the last point repeats the first because the
  // traffic car wraps to 0 one entry early, so the loop closes through it.
  std::vector<glm::vec3> carTargets;
  std::vector<CarNavMarker> carNavMarkers;
  std::vector<glm::vec3> manTargets;
  std::vector<glm::vec3> peopleSpawns;
  std::vector<CarSpawn> carSpawns;
  std::vector<Placement> idlePeople;
  std::vector<Placement> shopkeepers;
  Placement playerStart;

  int blocksPerSide = 0;
  int blockIndex(glm::ivec2 grid) const;  // -1 outside the grid
};

}  // namespace gx
