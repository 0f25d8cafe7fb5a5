/*
 * Turns a finished city plan into shapes for other systems: walkable surfaces and blockers for
 * navigation, boxes and a hill mesh for collision. Both come from the same helpers, so walls, door
 * gaps and hill triangles agree between where people can walk and what bodies hit. The plan is
 * only read and nothing is kept between calls, but its roads, junctions, hill and landmarks must
 * already be filled in. Roads and flat lots lie at height 0, pavements at kerb height.
 */
#include "content/city/CityGeometry.h"

#include <algorithm>
#include <glm/common.hpp>

namespace gx {
namespace {

constexpr float kWall = 0.3f;
constexpr float kGroundSlab = 1.f;

// The ground rectangle with a hole where the hill stands, as four rectangles.
std::vector<PlanRect> aroundHole(const PlanRect& ground, const PlanRect& hole) {
  // Two full-width strips beyond the hole in z, then the two sides between them, so nothing
  // overlaps. The hole must lie inside the ground; where it touches the edge, a strip has no area.
  return {{ground.min, {ground.max.x, hole.min.y}},
          {{ground.min.x, hole.max.y}, ground.max},
          {{ground.min.x, hole.min.y}, {hole.min.x, hole.max.y}},
          {{hole.max.x, hole.min.y}, {ground.max.x, hole.max.y}}};
}

PlanRect cityExtent(const CityPlan& plan) {
  PlanRect extent = plan.roads.front().area;
  for (const CityPlan::Road& road : plan.roads) {
    extent.min = glm::min(extent.min, road.area.min);
    extent.max = glm::max(extent.max, road.area.max);
  }
  return extent;
}

// Emits two triangles per grid cell. Heights are stored row by row along x, and both counts must
// be at least 2 because the cell size divides by one less. 5 x 5 heights over 40 m give 10 m cells
// and 32 triangles.
template <class Emit>
void forHillTriangles(const CityPlan::Hill& hill, Emit emit) {
  const glm::vec2 cell = hill.area.size() / glm::vec2(hill.columns - 1, hill.rows - 1);
  auto vertex = [&](int x, int z) {
    const glm::vec2 p = hill.area.min + cell * glm::vec2(x, z);
    return glm::vec3(p.x, hill.heights[static_cast<size_t>(z * hill.columns + x)], p.y);
  };
  // Wound so that the normals point up.
  for (int z = 0; z + 1 < hill.rows; ++z)
    for (int x = 0; x + 1 < hill.columns; ++x) {
      emit(vertex(x, z), vertex(x, z + 1), vertex(x + 1, z + 1));
      emit(vertex(x, z), vertex(x + 1, z + 1), vertex(x + 1, z));
    }
}

// The bottom goes 0.1 m lower, so a box standing at height 0 reaches through the floor surface
// instead of just touching it.
NavGeometry::Blocker blockerOf(const CityPlan::Box& box) {
  return {box.centre - box.size * 0.5f - glm::vec3(0.f, 0.1f, 0.f), box.centre + box.size * 0.5f};
}

CityPlan::Box boxOver(const PlanRect& r, float bottom, float top) {
  const glm::vec2 c = r.centre();
  const glm::vec2 s = r.size();
  return {{c.x, (bottom + top) * 0.5f, c.y}, {s.x, top - bottom, s.y}};
}

}  // namespace

// Gives the road surface between junctions, less the crossings, as n pieces per road. navigation()
// lays junctions and crossings as quads of their own, so these pieces must not cover them.
std::vector<PlanRect> CityGeometry::roadStretches(const CityPlan& plan) {
  std::vector<PlanRect> stretches;
  const int n = plan.blocksPerSide;
  auto junction = [&](int i, int j) { return plan.junctions[static_cast<size_t>(j * (n + 1) + i)].area; };
  for (size_t r = 0; r < plan.roads.size(); ++r) {
    const CityPlan::Road& road = plan.roads[r];
    const bool eastWest = road.axis == CityPlan::Axis::EastWest;
    const int along = eastWest ? 0 : 1;
    for (int k = 0; k < n; ++k) {
      PlanRect piece = road.area;
      piece.min[along] = (eastWest ? junction(k, road.line) : junction(road.line, k)).max[along];
      piece.max[along] = (eastWest ? junction(k + 1, road.line) : junction(road.line, k + 1)).min[along];
      for (const CityPlan::Crossing& c : plan.crossings) {
        if (c.road != static_cast<int>(r) || !c.area.overlaps(piece)) continue;
        // A crossing at the start of the stretch trims its start, any other its end; the 1 mm
        // allows for rounding. Between junctions ending at 10 m and beginning at 90 m, two 3 m
        // crossings leave 13 to 87 m.
        if (c.area.min[along] <= piece.min[along] + 1e-3f)
          piece.min[along] = c.area.max[along];
        else
          piece.max[along] = c.area.min[along];
      }
      stretches.push_back(piece);
    }
  }
  return stretches;
}

std::vector<CityPlan::Box> CityGeometry::walls(const CityPlan::Building& building, float height) {
  const PlanRect& f = building.footprint;
  std::vector<CityPlan::Box> boxes;
  const struct {
    glm::vec2 normal;
    PlanRect strip;
  } sides[] = {{{0.f, -1.f}, {f.min, {f.max.x, f.min.y + kWall}}},
               {{0.f, 1.f}, {{f.min.x, f.max.y - kWall}, f.max}},
               {{-1.f, 0.f}, {{f.min.x, f.min.y + kWall}, {f.min.x + kWall, f.max.y - kWall}}},
               {{1.f, 0.f}, {{f.max.x - kWall, f.min.y + kWall}, {f.max.x, f.max.y - kWall}}}};
  for (const auto& side : sides) {
    // An exact comparison, so front must be one of these four unit vectors; with any other value
    // no side would get its door gap.
    if (side.normal != building.front) {
      boxes.push_back(boxOver(side.strip, 0.f, height));
      continue;
    }
    const int along = side.normal.x == 0.f ? 0 : 1;
    const float door = (along == 0 ? building.door.x : building.door.z);
    PlanRect left = side.strip, right = side.strip;
    left.max[along] = door - building.doorWidth * 0.5f;
    right.min[along] = door + building.doorWidth * 0.5f;
    // A 10 m front with a 1.6 m door in the middle gives two parts of 4.2 m. When the door reaches
    // a corner, the empty part is left out.
    for (const PlanRect& part : {left, right})
      if (part.max[along] > part.min[along]) boxes.push_back(boxOver(part, 0.f, height));
  }
  return boxes;
}

NavGeometry CityGeometry::navigation(const CityPlan& plan) {
  NavGeometry nav;
  auto quad = [&](const PlanRect& r, float y, NavArea area) {
    nav.addQuad(r.min.x, r.min.y, r.max.x, r.max.y, y, area);
  };
  for (const PlanRect& stretch : roadStretches(plan)) quad(stretch, 0.f, NavArea::Road);
  for (const CityPlan::Junction& j : plan.junctions) quad(j.area, 0.f, NavArea::Road);
  for (const CityPlan::Crossing& c : plan.crossings) quad(c.area, 0.f, NavArea::Crossing);
  for (const PlanRect& verge : aroundHole(plan.ground, cityExtent(plan))) quad(verge, 0.f, NavArea::Grass);
  for (const CityPlan::Block& block : plan.blocks) {
    for (const PlanRect& strip : block.pavement) quad(strip, block.kerbHeight, NavArea::Pavement);
    // The hill block gets no flat lot, because the hill's own triangles are its ground.
    if (block.role != CityPlan::BlockRole::Hill) quad(block.lot, 0.f, NavArea::Grass);
  }
  forHillTriangles(plan.hill,
                   [&](glm::vec3 a, glm::vec3 b, glm::vec3 c) { nav.addTriangle(a, b, c, NavArea::Grass); });

  for (const CityPlan::Building& building : plan.buildings) {
    // A solid building blocks its whole footprint. One with a room gets a walkable floor and
    // blockers for its walls only, so a path can lead in through the door gap.
    if (!building.interior) {
      nav.blockers.push_back(blockerOf(boxOver(building.footprint, 0.f, building.height)));
      continue;
    }
    const glm::vec3& room = building.room.size;
    quad(PlanRect::around({building.room.centre.x, building.room.centre.z}, {room.x, room.z}), 0.f,
         NavArea::Interior);
    for (const CityPlan::Box& wall : walls(building, building.room.size.y))
      nav.blockers.push_back(blockerOf(wall));
  }
  nav.blockers.push_back(blockerOf(boxOver(plan.dinosaur.base, 0.f, plan.dinosaur.height)));
  nav.blockers.push_back(blockerOf(boxOver(plan.park.ferrisWheelBase, 0.f, 2.f)));
  return nav;
}

CityGeometry::Collision CityGeometry::collision(const CityPlan& plan) {
  Collision out;
  auto triangle = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const auto base = static_cast<uint32_t>(out.ground.vertices.size());
    out.ground.vertices.insert(out.ground.vertices.end(), {a, b, c});
    out.ground.indices.insert(out.ground.indices.end(), {base, base + 1, base + 2});
  };
  // The flat ground is slabs: against a triangle hundreds of metres wide, Bullet loses small
  // bodies (a cash bundle) through the ground, while box against box holds at any size.
  for (const PlanRect& r : aroundHole(plan.ground, plan.hill.area))
    if (r.area() > 0.f) out.boxes.push_back({boxOver(r, -kGroundSlab, 0.f), "Ground"});
  // The mesh fills the hole that the slabs leave at the hill.
  forHillTriangles(plan.hill, triangle);

  for (const CityPlan::Block& block : plan.blocks)
    for (const PlanRect& strip : block.pavement)
      out.boxes.push_back({boxOver(strip, 0.f, block.kerbHeight), "Ground"});
  for (const CityPlan::Building& building : plan.buildings) {
    if (!building.interior) {
      out.boxes.push_back({boxOver(building.footprint, 0.f, building.height), ""});
      continue;
    }
    // Above the room stands one box from the ceiling up to the roof, kept at least kWall thick
    // even when the building is no taller than its room.
    const float roomTop = building.room.size.y;
    for (const CityPlan::Box& wall : walls(building, roomTop)) out.boxes.push_back({wall, ""});
    // The floors above the room are solid: nobody goes upstairs.
    out.boxes.push_back(
        {boxOver(building.footprint, roomTop, std::max(building.height, roomTop + kWall)), ""});
  }
  out.boxes.push_back({boxOver(plan.dinosaur.base, 0.f, plan.dinosaur.height), ""});
  out.boxes.push_back({boxOver(plan.park.ferrisWheelBase, 0.f, 2.f), ""});
  return out;
}

}  // namespace gx
