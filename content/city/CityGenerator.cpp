/*
 * Builds a whole city plan from a seed and a config. generate() corrects a copy of the config and
 * then runs its stages in a fixed order, each reading what earlier ones stored in the shared plan:
 * roads and junctions, blocks, landmarks, buildings that keep clear of them, then furniture,
 * pickups and people. The stages that draw at random share one sequence, so adding or moving a
 * single draw changes everything drawn after it for the same seed. Ground positions are glm::vec2
 * whose y component is world z.
 */
#include "content/city/CityGenerator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <string>

#include "content/city/CityConfigFile.h"
#include "content/city/CityValidator.h"
#include "content/city/LandmarkPlacer.h"
#include "content/city/TrafficPlanner.h"
#include "engine/core/Log.h"
#include "engine/core/TextTable.h"

namespace gx {
namespace {

using Block = CityPlan::Block;
using Building = CityPlan::Building;

constexpr int kMaxBlocksPerSide = 24;
constexpr float kMaxSize = 4000.f;  // m; beyond this nothing of the city would be in draw range

// Values a designer can set that would leave no city at all (blocks smaller than their own
// roads, a grid of millions of blocks, props every 0 m) are brought back into range, each
// with a warning, before anything is laid out.
void fitConfig(CityConfig& c) {
  // Raises the value in place. NaN fails the >= test, so it is replaced as well.
  auto atLeast = [](float& value, float least, const char* what) {
    if (value >= least) return;
    Log::warn(fmt::format("city: {} of {} is below {}; using {}", what, value, least, least));
    value = least;
  };
  // The negated > catches NaN along with zero and negatives, and isfinite catches infinity. The
  // size has to be usable before the lines below compare and divide it.
  if (!(c.size > 0.f) || !std::isfinite(c.size)) {
    const float shipped = builtInCityConfig().size;
    Log::warn(fmt::format("city: size {} is not a size; using {}", c.size, shipped));
    c.size = shipped;
  }
  if (c.size > kMaxSize) {
    Log::warn(fmt::format("city: size {} m is above {} m; using {} m", c.size, kMaxSize, kMaxSize));
    c.size = kMaxSize;
  }
  const float roads = std::max(c.mainRoadWidth, c.streetWidth);
  // Room for the widest road, a pavement and a crossing on either side, and 20 m of lot. A 16 m
  // road, 4 m pavements and 3 m crossings need 16 + 2 * 7 + 20 = 50 m.
  atLeast(c.blockSpacing, roads + 2.f * (c.pavementWidth + c.crossingWidth) + 20.f, "block spacing");
  // One block has no inner road to cross, and pedestrians need crossings on every block.
  atLeast(c.size, 2.f * c.blockSpacing, "city size");
  atLeast(c.blockSpacing, c.size / static_cast<float>(kMaxBlocksPerSide), "block spacing");
  // plantStreets steps along the pavement by the tree and lamp spacings, so zero would never end
  // its loops; the fence piece length is a divisor in fenceOff.
  atLeast(c.streetTreeSpacing, 1.f, "street tree spacing");
  atLeast(c.lampSpacing, 1.f, "lamp spacing");
  atLeast(c.fencePieceLength, 0.5f, "fence piece length");
}

// Number of blocks along one side; the road lines are numbered 0 to this value, one more than
// there are blocks. Rounding changes the real spacing: 1000 m at 90 m gives 11.1, so 11 blocks of
// 90.9 m.
int roadLines(const CityConfig& config) {
  return std::clamp(static_cast<int>(std::lround(config.size / config.blockSpacing)), 2, kMaxBlocksPerSide);
}

bool isMainRoad(const CityConfig& config, int line, int lines) {
  return line == 0 || line == lines || (config.mainRoadEvery > 0 && line % config.mainRoadEvery == 0);
}

// Direction from a block to the street beside pavement strip 0 to 3. The order -z, +z, -x, +x must
// match the strips filled in zoneBlocks and kSides in placePeople.
glm::vec2 outwardOfStrip(size_t strip) {
  static constexpr glm::vec2 kOut[] = {{0.f, -1.f}, {0.f, 1.f}, {-1.f, 0.f}, {1.f, 0.f}};
  return kOut[strip];
}

}  // namespace

CityPlan CityGenerator::generate(uint64_t seed, const CityConfig& config) {
  CityPlan plan;
  plan.seed = seed;
  Random random(seed);
  CityConfig fitted = config;
  fitConfig(fitted);
  plan.size = fitted.size;
  CitySite site(plan, fitted, random);
  CityGenerator generator(site);

  generator.layStreets();
  // Needs the block count that layStreets has just settled by rounding, so it cannot run earlier.
  CitySite::pullOntoGrid(fitted, plan.blocksPerSide);
  generator.zoneBlocks();
  LandmarkPlacer(site).place();
  generator.raiseBuildings();
  generator.hangDoors();
  generator.putUpBillboards();
  // park.block and hill.block index plan.blocks directly, here and in later stages, so the
  // landmarks must have been placed by now.
  generator.fenceOff(plan.blocks[static_cast<size_t>(plan.park.block)]);
  generator.fenceOff(plan.blocks[static_cast<size_t>(plan.hill.block)]);
  generator.plantStreets();
  generator.plantGreens();
  generator.dropPickupsAndProps();
  TrafficPlanner(site).plan();
  generator.placePeople();

  for (const std::string& problem : CityValidator::check(plan, fitted))
    Log::error(fmt::format("city plan (seed {}): {}", seed, problem));
  return plan;
}

// Lays the grid centred on the origin. Other code relies on the storage order: east-west road j is
// at index j, north-south road i at lines + 1 + i, and junction (i, j) at j * (lines + 1) + i.
void CityGenerator::layStreets() {
  const int lines = roadLines(config_);
  const float spacing = config_.size / static_cast<float>(lines);
  auto coord = [&](int line) { return -config_.size * 0.5f + spacing * static_cast<float>(line); };
  auto width = [&](int line) {
    return isMainRoad(config_, line, lines) ? config_.mainRoadWidth : config_.streetWidth;
  };
  auto lanesPerSide = [&](int line) {
    return std::max(1, (isMainRoad(config_, line, lines) ? config_.mainRoadLanes : config_.streetLanes) / 2);
  };
  const float first = coord(0) - width(0) * 0.5f;
  const float last = coord(lines) + width(lines) * 0.5f;
  plan_.ground = {glm::vec2(first - config_.verge), glm::vec2(last + config_.verge)};

  size_t nameIndex = 0;
  auto nextName = [&]() {
    const auto& names = config_.streetNames;
    // The index runs on across both axes, so north-south roads continue the list instead of
    // restarting it. With 5 names, index 7 gives the third name with number 7 / 5 + 1 = 2.
    const size_t i = nameIndex++;
    if (names.empty()) return formatText("map.Road.Numbered", i + 1);
    if (i < names.size()) return names[i];
    return formatText("map.Road.Stretch", names[i % names.size()], i / names.size() + 1);
  };
  for (CityPlan::Axis axis : {CityPlan::Axis::EastWest, CityPlan::Axis::NorthSouth}) {
    for (int line = 0; line <= lines; ++line) {
      CityPlan::Road road;
      road.name = nextName();
      road.axis = axis;
      road.line = line;
      road.coord = coord(line);
      road.from = first;
      road.to = last;
      road.width = width(line);
      const int perSide = lanesPerSide(line);
      // The lanes share the full width. A 12 m road with 2 lanes per side has 3 m lanes, centred
      // 1.5 m and 4.5 m from the middle.
      const float laneWidth = road.width / static_cast<float>(2 * perSide);
      // Traffic keeps right: driving toward +x the right is -z, driving toward +z it is +x.
      for (int direction : {1, -1}) {
        const float side =
            axis == CityPlan::Axis::EastWest ? -static_cast<float>(direction) : static_cast<float>(direction);
        for (int k = 0; k < perSide; ++k)
          road.lanes.push_back({side * (static_cast<float>(k) + 0.5f) * laneWidth, direction, laneWidth});
      }
      const float half = road.width * 0.5f;
      road.area = axis == CityPlan::Axis::EastWest
                      ? PlanRect{{first, road.coord - half}, {last, road.coord + half}}
                      : PlanRect{{road.coord - half, first}, {road.coord + half, last}};
      plan_.roads.push_back(std::move(road));
    }
  }

  const int roadsPerAxis = lines + 1;
  for (int j = 0; j <= lines; ++j) {
    for (int i = 0; i <= lines; ++i) {
      CityPlan::Junction junction;
      junction.grid = {i, j};
      junction.centre = {coord(i), coord(j)};
      junction.area = PlanRect::around(junction.centre, {width(i), width(j)});
      junction.eastWestRoad = j;
      junction.northSouthRoad = roadsPerAxis + i;
      plan_.junctions.push_back(junction);
    }
  }
  plan_.blocksPerSide = lines;
}

void CityGenerator::zoneBlocks() {
  const int n = plan_.blocksPerSide;
  auto junctionAt = [&](int i, int j) -> const CityPlan::Junction& {
    return plan_.junctions[static_cast<size_t>(j * (n + 1) + i)];
  };
  for (int bz = 0; bz < n; ++bz) {
    for (int bx = 0; bx < n; ++bx) {
      Block block;
      block.grid = {bx, bz};
      block.outer = {junctionAt(bx, bz).area.max, junctionAt(bx + 1, bz + 1).area.min};
      block.lot = block.outer.shrunk(config_.pavementWidth);
      block.kerbHeight = config_.kerbHeight;
      const PlanRect& o = block.outer;
      const PlanRect& l = block.lot;
      // The first two strips include the corners and the other two run only between them, so no
      // pavement overlaps.
      block.pavement = {{{o.min.x, o.min.y}, {o.max.x, l.min.y}},
                        {{o.min.x, l.max.y}, {o.max.x, o.max.y}},
                        {{o.min.x, l.min.y}, {l.min.x, l.max.y}},
                        {{l.max.x, l.min.y}, {o.max.x, l.max.y}}};
      const auto& districts = config_.districtNames;
      // Integer division splits the grid into quarters numbered 0 to 3. With n = 5, bx 0 to 2 fall
      // in the first half, 3 and 4 in the second. Fewer than four names are reused in turn.
      const size_t quarter = static_cast<size_t>((bx * 2 / n) + 2 * (bz * 2 / n));
      block.district = districts.empty() ? std::string() : districts[quarter % districts.size()];
      plan_.blocks.push_back(std::move(block));
    }
  }

  const float cw = config_.crossingWidth;
  for (size_t index = 0; index < plan_.junctions.size(); ++index) {
    const CityPlan::Junction& j = plan_.junctions[index];
    const int i = j.grid.x, k = j.grid.y;
    const PlanRect& a = j.area;
    // Adds a crossing over the given road just outside the junction, joining the blocks on its two
    // sides. An inner junction gets four, one on the edge of the grid gets one, over the road
    // leading inwards, and a corner gets none.
    auto add = [&](PlanRect area, int road, glm::ivec2 blockA, glm::ivec2 blockB) {
      const int ba = plan_.blockIndex(blockA), bb = plan_.blockIndex(blockB);
      if (ba < 0 || bb < 0) return;  // the ring road's outer side has no pavement to reach
      plan_.crossings.push_back({area, road, static_cast<int>(index), ba, bb});
    };
    add({{a.max.x, a.min.y}, {a.max.x + cw, a.max.y}}, j.eastWestRoad, {i, k - 1}, {i, k});
    add({{a.min.x - cw, a.min.y}, {a.min.x, a.max.y}}, j.eastWestRoad, {i - 1, k - 1}, {i - 1, k});
    add({{a.min.x, a.max.y}, {a.max.x, a.max.y + cw}}, j.northSouthRoad, {i - 1, k}, {i, k});
    add({{a.min.x, a.min.y - cw}, {a.max.x, a.min.y}}, j.northSouthRoad, {i - 1, k - 1}, {i, k - 1});
  }
}

void CityGenerator::raiseBuildings() {
  for (size_t b = 0; b < plan_.blocks.size(); ++b)
    if (plan_.blocks[b].role == CityPlan::BlockRole::Buildings) raiseBuildingsOn(static_cast<int>(b));
}

// Puts two rows of two or three buildings on the lot, back to back. All numbers for a building are
// drawn before the landmark test, so a dropped parcel uses as many draws as a built one and the
// parcels after it stay the same.
void CityGenerator::raiseBuildingsOn(int blockIndex) {
  const PlanRect lot = plan_.blocks[static_cast<size_t>(blockIndex)].lot;
  // Two rows of parcels, so every building has a street in front of it.
  const bool rowsAlongX = random().value() < 0.5f;
  const int columns = random().range(2, 4);
  // Component 0 is world x and 1 is world z. With rowsAlongX true, the columns divide the lot's z
  // side and the rows stand on its two x edges.
  const int along = rowsAlongX ? 1 : 0;  // axis the columns run along
  const int across = 1 - along;
  const float gap = config_.buildingGap;
  const float columnLength = lot.size()[along] / static_cast<float>(columns);
  const float rowDepth = lot.size()[across] * 0.5f;

  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < columns; ++column) {
      const float length = (columnLength - gap) * random().range(0.7f, 1.f);
      const float depth = (rowDepth - gap) * random().range(0.6f, 1.f);
      // What the column has left after the gap and the building. A 60 m side with 3 columns and a
      // 2 m gap leaves 18 m usable; a 14.4 m building has 3.6 m of slack and starts 1 to 4.6 m
      // into its column, so neighbours stay at least 2 m apart.
      const float slack = columnLength - gap - length;
      const float start = lot.min[along] + columnLength * static_cast<float>(column) + gap * 0.5f +
                          random().range(0.f, slack);
      PlanRect footprint;
      footprint.min[along] = start;
      footprint.max[along] = start + length;
      if (row == 0) {
        footprint.min[across] = lot.min[across];
        footprint.max[across] = lot.min[across] + depth;
      } else {
        footprint.max[across] = lot.max[across];
        footprint.min[across] = lot.max[across] - depth;
      }

      Building building;
      building.block = blockIndex;
      building.footprint = footprint;
      // Taller towards the middle of town.
      const float fromCentre = std::min(1.f, glm::length(footprint.centre()) / (config_.size * 0.5f));
      // At the centre the factor is 1.2, so high draws are cut off at the maximum height. At the
      // edge it is 0.5: with heights from 10 to 50 m, nothing there exceeds 30 m.
      const float tall = random().range(0.f, 1.f) * (1.2f - 0.7f * fromCentre);
      building.height = std::clamp(
          config_.minBuildingHeight + (config_.maxBuildingHeight - config_.minBuildingHeight) * tall,
          config_.minBuildingHeight, config_.maxBuildingHeight);
      if (!config_.palette.empty()) {
        const glm::vec3 base =
            config_.palette[static_cast<size_t>(random().range(0, static_cast<int>(config_.palette.size())))];
        // Braces make the three draws run left to right. As function arguments their order could
        // differ between compilers, and so could the colours for a seed.
        const glm::vec3 tint{random().range(-0.04f, 0.04f), random().range(-0.04f, 0.04f),
                             random().range(-0.04f, 0.04f)};
        building.colour = glm::clamp(base + tint, glm::vec3(0.f), glm::vec3(1.f));
      }
      building.facade = static_cast<CityPlan::Facade>(random().range(0, 5));
      building.front = CitySite::frontOf(footprint, lot);
      const bool enterable = random().value() < config_.interiorChance;

      const PlanRect clearance = footprint.shrunk(-gap * 0.5f);
      const bool blocked = std::any_of(plan_.landmarkAreas.begin(), plan_.landmarkAreas.end(),
                                       [&](const auto& a) { return a.area.overlaps(clearance); });
      if (blocked) continue;
      if (enterable) CitySite::makeEnterable(building, config_.interiorHeight, 1.6f);
      plan_.buildings.push_back(building);
    }
  }
}

// Doors store an index into plan.buildings, so buildings must not be reordered or removed
// afterwards. Garages get no door here even when they have an interior.
void CityGenerator::hangDoors() {
  for (size_t b = 0; b < plan_.buildings.size(); ++b) {
    const Building& building = plan_.buildings[b];
    if (!building.interior || building.role == CityPlan::BuildingRole::Garage) continue;
    plan_.doors.push_back(
        {static_cast<int>(b), {building.door, CitySite::yawOf(building.front)}, building.doorWidth, 2.2f});
  }
}

// Each pick leaves the list, so this stage gives no building two boards, and there are fewer
// boards than configured when the candidates run out.
void CityGenerator::putUpBillboards() {
  std::vector<int> candidates;
  for (size_t b = 0; b < plan_.buildings.size(); ++b)
    if (plan_.buildings[b].role == CityPlan::BuildingRole::Generic) candidates.push_back(static_cast<int>(b));
  const auto& texts = config_.billboardTexts;
  for (int k = 0; k < config_.billboards && !candidates.empty(); ++k) {
    const size_t pick = static_cast<size_t>(random().range(0, static_cast<int>(candidates.size())));
    const int b = candidates[pick];
    candidates.erase(candidates.begin() + static_cast<long>(pick));
    const Building& building = plan_.buildings[static_cast<size_t>(b)];
    const glm::vec2 c = building.footprint.centre();
    CityPlan::Billboard board;
    board.building = b;
    board.size = {8.f, 4.f};
    // The placement is the centre of the board, whose lower edge is 1 m above the roof: on a 20 m
    // building the centre is at 23 m and the board spans 21 to 25 m.
    board.placement = {{c.x, building.height + 1.f + board.size.y * 0.5f, c.y},
                       CitySite::yawOf(building.front)};
    board.text = texts.empty() ? std::string() : texts[static_cast<size_t>(k) % texts.size()];
    plan_.billboards.push_back(std::move(board));
  }
}

// Fences the lot just inside its edge, leaving a gate in the middle of each side, which makes two
// runs per side and eight in all. Each piece takes the ground height at its own centre, so a fence
// follows sloping ground in steps.
void CityGenerator::fenceOff(const Block& block) {
  constexpr float kInset = 0.5f;
  constexpr float kGate = 6.f;
  const PlanRect r = block.lot.shrunk(kInset);
  const glm::vec2 corners[] = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
  for (int side = 0; side < 4; ++side) {
    const glm::vec2 a = corners[side];
    const glm::vec2 b = corners[(side + 1) % 4];
    const glm::vec2 mid = (a + b) * 0.5f;
    const glm::vec2 dir = glm::normalize(b - a);
    for (auto [from, to] :
         {std::pair{a, mid - dir * (kGate * 0.5f)}, std::pair{mid + dir * (kGate * 0.5f), b}}) {
      const float length = glm::length(to - from);
      // The count is rounded and the pieces stretched to fill the run exactly. A 59 m side leaves
      // two runs of 26.5 m; at 2 m per piece each gets 13 pieces of about 2.04 m.
      const int count = std::max(1, static_cast<int>(std::lround(length / config_.fencePieceLength)));
      const float piece = length / static_cast<float>(count);
      CityPlan::Fence fence;
      fence.start = site_.onGround(from);
      fence.end = site_.onGround(to);
      fence.height = config_.fenceHeight;
      for (int k = 0; k < count; ++k) {
        const glm::vec2 c = from + dir * (piece * (static_cast<float>(k) + 0.5f));
        // dir is parallel to x or z, so its absolute value picks the axis: piece length less a 5
        // cm joint along the run, 12 cm of thickness across it.
        const glm::vec2 extent = glm::abs(dir) * (piece - 0.05f) + (glm::vec2(1.f) - glm::abs(dir)) * 0.12f;
        fence.pieces.push_back(
            {{c.x, site_.groundHeight(c) + fence.height * 0.5f, c.y}, {extent.x, fence.height, extent.y}});
      }
      plan_.fences.push_back(std::move(fence));
    }
  }
}

void CityGenerator::plantStreets() {
  constexpr float kKerbSide = 0.8f;
  const int n = plan_.blocksPerSide;
  for (const Block& block : plan_.blocks) {
    const float y = block.kerbHeight;
    for (size_t s = 0; s < block.pavement.size(); ++s) {
      const PlanRect& strip = block.pavement[s];
      const glm::vec2 out = outwardOfStrip(s);
      const int along = out.x == 0.f ? 0 : 1;
      const float length = strip.size()[along];
      glm::vec2 kerb = strip.centre() + out * (strip.size()[1 - along] * 0.5f - kKerbSide);
      auto at = [&](float t) {
        glm::vec2 p = kerb;
        p[along] = strip.min[along] + t;
        return glm::vec3(p.x, y, p.y);
      };
      const float yaw = CitySite::yawOf(out);
      // Trees start half a spacing in and lamps a quarter. With both spacings at 20 m, trees stand
      // at 10, 30 and 50 m and lamps at 5, 25 and 45 m.
      for (float t = config_.streetTreeSpacing * 0.5f; t < length; t += config_.streetTreeSpacing)
        plan_.scatter.push_back({CityPlan::ScatterKind::Tree, {at(t), yaw}, CityPlan::kLayerDefault});
      for (float t = config_.lampSpacing * 0.25f; t < length; t += config_.lampSpacing)
        plan_.scatter.push_back({CityPlan::ScatterKind::Lamp, {at(t), yaw}, CityPlan::kLayerStreetFurniture});
    }
    for (int k = 0; k < config_.benchesPerBlock; ++k) {
      const size_t s = static_cast<size_t>(random().range(0, 4));
      const PlanRect& strip = block.pavement[s];
      const glm::vec2 out = outwardOfStrip(s);
      const int along = out.x == 0.f ? 0 : 1;
      // Benches stand on the other side of the pavement from the trees, 0.6 m from the lot's edge
      // and turned towards the street.
      glm::vec2 p = strip.centre() - out * (strip.size()[1 - along] * 0.5f - 0.6f);
      p[along] = random().range(strip.min[along] + 2.f, strip.max[along] - 2.f);
      plan_.scatter.push_back({CityPlan::ScatterKind::Bench,
                               {{p.x, block.kerbHeight, p.y}, CitySite::yawOf(out)},
                               CityPlan::kLayerStreetFurniture});
    }
    for (int k = 0; k < config_.litterPerBlock; ++k) {
      const glm::vec2 p = site_.randomPavementPoint(block);
      plan_.scatter.push_back({CityPlan::ScatterKind::Litter,
                               {{p.x, y, p.y}, random().range(0.f, 360.f)},
                               CityPlan::kLayerLitter});
    }
    // Street names at two corners of every block, so each junction shows the names.
    const int bx = block.grid.x, bz = block.grid.y;
    // Relies on the road order from layStreets, where north-south roads follow the n + 1 east-west
    // ones. The block's min corner lies at lines bx and bz, its max corner at bx + 1 and bz + 1.
    const auto& ns = plan_.roads[static_cast<size_t>(n + 1 + bx)];
    const auto& ew = plan_.roads[static_cast<size_t>(bz)];
    const auto& ns2 = plan_.roads[static_cast<size_t>(n + 1 + bx + 1)];
    const auto& ew2 = plan_.roads[static_cast<size_t>(bz + 1)];
    const glm::vec2 sw = block.outer.min + glm::vec2(0.6f);
    const glm::vec2 ne = block.outer.max - glm::vec2(0.6f);
    plan_.streetSigns.push_back({{{sw.x, y, sw.y}, CitySite::yawOf({-1.f, -1.f})},
                                 fmt::format("{} · {}", ew.name, ns.name),
                                 CityPlan::kLayerSigns});
    plan_.streetSigns.push_back({{{ne.x, y, ne.y}, CitySite::yawOf({1.f, 1.f})},
                                 fmt::format("{} · {}", ew2.name, ns2.name),
                                 CityPlan::kLayerSigns});
  }

  for (const Building& building : plan_.buildings) {
    if (building.role != CityPlan::BuildingRole::Generic) continue;
    if (building.facade != CityPlan::Facade::Windows && building.facade != CityPlan::Facade::Brick) continue;
    // The lowest 4 m are left out and the rest is cut into 3 m floors, at least one. A 16 m
    // building has 4, so its props hang at 3.5, 6.5, 9.5 or 12.5 m.
    const int floors = std::max(1, static_cast<int>((building.height - 4.f) / 3.f));
    const glm::vec2 size = building.footprint.size();
    const glm::vec2 tangent{std::abs(building.front.y), std::abs(building.front.x)};
    const float width = glm::dot(size, tangent);
    for (int k = 0; k < config_.windowPropsPerBuilding; ++k) {
      const glm::vec2 face = building.footprint.centre() +
                             building.front * (glm::dot(size, glm::abs(building.front)) * 0.5f + 0.4f) +
                             tangent * random().range(-width * 0.4f, width * 0.4f);
      const float height = 3.5f + 3.f * static_cast<float>(random().range(0, floors));
      plan_.scatter.push_back({CityPlan::ScatterKind::WindowProp,
                               {{face.x, height, face.y}, CitySite::yawOf(building.front)},
                               CityPlan::kLayerSigns});
    }
  }
}

// The configured counts are attempts: when no free point is found, nothing is placed for that
// turn.
void CityGenerator::plantGreens() {
  const Block& park = plan_.blocks[static_cast<size_t>(plan_.park.block)];
  const Block& hill = plan_.blocks[static_cast<size_t>(plan_.hill.block)];
  glm::vec2 p;
  for (int k = 0; k < config_.parkTrees; ++k)
    if (site_.randomFreePoint(park.lot.shrunk(1.5f), 2.f, p))
      plan_.scatter.push_back({CityPlan::ScatterKind::Tree,
                               {site_.onGround(p), random().range(0.f, 360.f)},
                               CityPlan::kLayerDefault});
  for (int k = 0; k < config_.parkBenches; ++k)
    if (site_.randomFreePoint(park.lot.shrunk(1.5f), 1.5f, p))
      plan_.scatter.push_back({CityPlan::ScatterKind::Bench,
                               {site_.onGround(p), random().range(0.f, 360.f)},
                               CityPlan::kLayerStreetFurniture});
  // Points within 8 m of the top, measured on the ground plan, are dropped without another try,
  // which keeps the summit clear of these trees.
  const glm::vec2 top{plan_.hill.top.x, plan_.hill.top.z};
  for (int k = 0; k < config_.hillTrees; ++k)
    if (site_.randomFreePoint(hill.lot.shrunk(1.5f), 2.f, p) && glm::distance(p, top) > 8.f)
      plan_.scatter.push_back({CityPlan::ScatterKind::Tree,
                               {site_.onGround(p), random().range(0.f, 360.f)},
                               CityPlan::kLayerDefault});
}

void CityGenerator::dropPickupsAndProps() {
  const int blockCount = static_cast<int>(plan_.blocks.size());
  // Picks a block with equal chance for each. In the park it tries a free point on the lot first
  // and falls back to the pavement; on other blocks it goes straight to the pavement.
  auto somewhere = [&](float inset) {
    const Block& block = plan_.blocks[static_cast<size_t>(random().range(0, blockCount))];
    glm::vec2 p;
    if (block.role == CityPlan::BlockRole::Park && site_.randomFreePoint(block.lot.shrunk(1.f), inset, p))
      return p;
    return site_.randomPavementPoint(block, inset);
  };
  for (int k = 0; k < config_.moneyPickups; ++k)
    plan_.money.push_back({site_.onGround(somewhere(0.5f)), config_.moneyAmount});

  struct Kind {
    CityPlan::PropKind kind;
    glm::vec3 size;
    float mass;
  };
  static constexpr Kind kKinds[] = {{CityPlan::PropKind::Crate, {0.8f, 0.8f, 0.8f}, 15.f},
                                    {CityPlan::PropKind::Barrel, {0.6f, 0.9f, 0.6f}, 20.f},
                                    {CityPlan::PropKind::Cone, {0.4f, 0.7f, 0.4f}, 2.f},
                                    {CityPlan::PropKind::Box, {0.5f, 0.4f, 0.5f}, 5.f}};
  for (int k = 0; k < config_.looseProps; ++k) {
    const Kind& kind = kKinds[random().range(0, 4)];
    glm::vec3 at = site_.onGround(somewhere(1.f));
    // The placement is the prop's centre, so a 0.8 m crate is lifted 0.4 m to rest on the ground.
    at.y += kind.size.y * 0.5f;
    plan_.looseProps.push_back({kind.kind, {at, random().range(0.f, 360.f)}, kind.size, kind.mass});
  }

  const Block& park = plan_.blocks[static_cast<size_t>(plan_.park.block)];
  glm::vec2 p;
  // Stops at the first failed search, so a crowded park gets fewer props instead of an endless
  // loop.
  while (static_cast<int>(plan_.musicProps.size()) < config_.musicProps &&
         site_.randomFreePoint(park.lot.shrunk(2.f), 1.f, p))
    plan_.musicProps.push_back({site_.onGround(p), random().range(0.f, 360.f)});
}

void CityGenerator::placePeople() {
  for (const Block& block : plan_.blocks) {
    for (int k = 0; k < config_.manTargetsPerBlock; ++k) {
      const glm::vec2 p = site_.randomPavementPoint(block);
      plan_.manTargets.push_back({p.x, block.kerbHeight, p.y});
    }
    for (int k = 0; k < config_.peopleSpawnsPerBlock; ++k) {
      const glm::vec2 p = site_.randomPavementPoint(block);
      plan_.peopleSpawns.push_back({p.x, block.kerbHeight, p.y});
    }
  }

  const Block& park = plan_.blocks[static_cast<size_t>(plan_.park.block)];
  const int blockCount = static_cast<int>(plan_.blocks.size());
  for (int k = 0; k < config_.idlePeople; ++k) {
    glm::vec2 p;
    // Even turns try the park and fall through to a random pavement when there is no free point,
    // so the configured number of idle people is still reached.
    if (k % 2 == 0 && site_.randomFreePoint(park.lot.shrunk(2.f), 1.f, p)) {
      plan_.idlePeople.push_back({site_.onGround(p), random().range(0.f, 360.f)});
    } else {
      const Block& block = plan_.blocks[static_cast<size_t>(random().range(0, blockCount))];
      p = site_.randomPavementPoint(block);
      plan_.idlePeople.push_back({{p.x, block.kerbHeight, p.y}, random().range(0.f, 360.f)});
    }
  }

  int keepers = 0;
  for (const Building& building : plan_.buildings) {
    if (keepers >= config_.shopkeepers) break;
    if (building.role != CityPlan::BuildingRole::Generic || !building.interior) continue;
    // front has one non-zero component, so the sum of depth's components is the room's depth from
    // front to back. In a room 8 m deep the keeper stands 3 m behind the footprint's centre,
    // turned towards the front.
    const glm::vec2 depth = glm::abs(building.front) * glm::vec2(building.room.size.x, building.room.size.z);
    const glm::vec2 c = building.footprint.centre() - building.front * (depth.x + depth.y - 2.f) * 0.5f;
    plan_.shopkeepers.push_back({{c.x, 0.f, c.y}, CitySite::yawOf(building.front)});
    ++keepers;
  }

  // Same order as Block::pavement, because the position found here is used as the strip index. The
  // default of 1, north, stays when the name is unknown.
  static constexpr const char* kSides[] = {"south", "north", "west", "east"};
  size_t side = 1;
  const auto known = std::find(std::begin(kSides), std::end(kSides), config_.playerStartSide);
  if (known == std::end(kSides))
    Log::warn(fmt::format("city: player start side '{}' is not south, north, west or east; using north",
                          config_.playerStartSide));
  else
    side = static_cast<size_t>(known - std::begin(kSides));
  const Block& start =
      plan_.blocks[static_cast<size_t>(site_.spotBlock({config_.playerStartBlock, {0.5f, 0.5f}}))];
  const glm::vec2 p = start.pavement[side].centre();
  plan_.playerStart = {{p.x, start.kerbHeight, p.y}, CitySite::yawOf(outwardOfStrip(side))};
}

}  // namespace gx
