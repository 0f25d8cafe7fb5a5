/*
 * Turns the city plan into one coloured ground mesh and the colliders under it. Roads, crossings,
 * blocks and the hill are appended in turn to a single SceneMesh, which build() finishes and hands
 * to the kit as one object. Collision takes a separate path: CityGeometry derives it from the same
 * plan, so a change to what is drawn here does not change what things stand on. In a PlanRect x is
 * world x and y is world z.
 */
#include "content/cityscene/CityGroundBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "content/city/CityGeometry.h"
#include "content/cityscene/CityPalette.h"
#include "content/cityscene/SceneMesh.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"

namespace gx {
namespace {

// Paint sits a little above the asphalt: enough for the depth buffer at the fog's distance,
// too little for a walker to see the step.
constexpr float kPaint = 0.03f;
// A centimetre above kPaint, so a zebra bar lies on top wherever it shares ground with a painted
// line.
constexpr float kZebra = 0.04f;
constexpr float kLineWidth = 0.15f;
// The length of a dash and also of the gap after it.
constexpr float kDash = 3.f;

// A strip of paint along a road: `across` is its offset from the centre line.
void stripe(SceneMesh& mesh, const CityPlan::Road& road, float from, float to, float across, glm::vec4 colour) {
  // An east-west road has its coord on z and runs from and to along x; for the other axis the two
  // swap.
  const float c = road.coord + across;
  const PlanRect r = road.axis == CityPlan::Axis::EastWest
                         ? PlanRect{{from, c - kLineWidth * 0.5f}, {to, c + kLineWidth * 0.5f}}
                         : PlanRect{{c - kLineWidth * 0.5f, from}, {c + kLineWidth * 0.5f, to}};
  mesh.flat(r, kPaint, colour);
}

void dashes(SceneMesh& mesh, const CityPlan::Road& road, float from, float to, float across, glm::vec4 colour) {
  // The first dash starts half a dash in, and one that would run past the end is dropped, not cut
  // short. From 0 to 20 they start at 1.5, 7.5 and 13.5; the next would end at 22.5.
  for (float a = from + kDash * 0.5f; a + kDash <= to; a += 2.f * kDash)
    stripe(mesh, road, a, a + kDash, across, colour);
}

}  // namespace

void CityGroundBuilder::build(World& world, CitySceneContext& ctx) {
  const CityPlan& plan = *ctx.plan;
  SceneMesh mesh;
  paintRoads(plan, mesh);
  paintCrossings(plan, mesh);
  layBlocks(plan, mesh);
  shapeHill(plan.hill, mesh);

  Object& ground = ctx.kit.detail(world, ctx.root, "Ground", mesh.finish(), false);
  ground.setTag("Ground");
  // Everything stands on it: drawn last, it is shaded only where nothing covers it.
  ground.get<MeshRenderer>()->backdrop = true;
  CityGeometry::Collision collision = CityGeometry::collision(plan);
  // Moves out the ground triangles alone; the boxes in the same struct are still read below.
  ground.add<MeshCollider>().setMesh(std::make_shared<const TriangleMesh>(std::move(collision.ground)));

  Object& solids = world.create("GroundSolids", ctx.root);
  int k = 0;
  for (const CityGeometry::SolidBox& solid : collision.boxes) {
    // The list also holds boxes with other tags, which are passed over here. The counter advances
    // for kept boxes alone, so the names stay consecutive.
    if (solid.tag != "Ground") continue;
    Object& piece = world.create("Ground_" + std::to_string(k++), &solids);
    piece.setTag("Ground");
    piece.transform().setPosition(solid.box.centre);
    piece.add<BoxCollider>().setSize(solid.box.size);
  }
}

void CityGroundBuilder::paintRoads(const CityPlan& plan, SceneMesh& mesh) {
  // Stretches are matched to roads by position: the division below needs roadStretches() to return
  // this many per road, in the order of plan.roads. With 4 blocks per side, stretches 0 to 3
  // belong to road 0 and 4 to 7 to road 1. The floor of 1 prevents a division by zero.
  const size_t perRoad = static_cast<size_t>(std::max(1, plan.blocksPerSide));
  const std::vector<PlanRect> stretches = CityGeometry::roadStretches(plan);
  for (size_t s = 0; s < stretches.size(); ++s) {
    const PlanRect& r = stretches[s];
    mesh.flat(r, 0.f, city::kAsphalt);
    const CityPlan::Road& road = plan.roads[s / perRoad];
    const int along = road.axis == CityPlan::Axis::EastWest ? 0 : 1;
    const float from = r.min[along], to = r.max[along];
    // A stretch shorter than a metre keeps its asphalt but gets no lines.
    if (to - from < 1.f) continue;
    // Sorted as a copy because the plan is const, and the loop below needs neighbours in the list
    // to be neighbours on the road.
    std::vector<CityPlan::Lane> lanes = road.lanes;
    std::sort(lanes.begin(), lanes.end(), [](auto& a, auto& b) { return a.offset < b.offset; });
    for (size_t i = 0; i + 1 < lanes.size(); ++i) {
      // The line goes midway between two lanes: offsets -1.75 and 1.75 give 0. Opposing lanes get
      // a double yellow whose stripes, 0.15 wide and 0.24 apart at their centres, leave a gap of
      // 0.09; lanes going the same way get white dashes.
      const float between = (lanes[i].offset + lanes[i + 1].offset) * 0.5f;
      if (lanes[i].direction != lanes[i + 1].direction) {
        stripe(mesh, road, from, to, between - 0.12f, city::kLineYellow);
        stripe(mesh, road, from, to, between + 0.12f, city::kLineYellow);
      } else {
        dashes(mesh, road, from, to, between, city::kLineWhite);
      }
    }
    const float edge = road.width * 0.5f - 0.4f;
    stripe(mesh, road, from, to, -edge, city::kLineWhite);
    stripe(mesh, road, from, to, edge, city::kLineWhite);
  }
  for (const CityPlan::Junction& j : plan.junctions) mesh.flat(j.area, 0.f, city::kAsphalt);
}

void CityGroundBuilder::paintCrossings(const CityPlan& plan, SceneMesh& mesh) {
  for (const CityPlan::Crossing& c : plan.crossings) {
    mesh.flat(c.area, 0.f, city::kAsphalt);
    const bool eastWest = plan.roads[static_cast<size_t>(c.road)].axis == CityPlan::Axis::EastWest;
    // Bars run along the traffic, laid side by side across the road.
    const int across = eastWest ? 1 : 0, along = 1 - across;
    // Half-metre bars with half-metre gaps, kept 0.4 from either side. A crossing from 0 to 8 gets
    // seven, starting at 0.4 and ending with the one at 6.4, since a bar at 7.4 would pass 7.6.
    const float lo = c.area.min[across] + 0.4f, hi = c.area.max[across] - 0.4f;
    for (float a = lo; a + 0.5f <= hi; a += 1.f) {
      PlanRect bar = c.area;
      bar.min[along] += 0.3f;
      bar.max[along] -= 0.3f;
      bar.min[across] = a;
      bar.max[across] = a + 0.5f;
      mesh.flat(bar, kZebra, city::kLineWhite);
    }
  }
}

void CityGroundBuilder::layBlocks(const CityPlan& plan, SceneMesh& mesh) {
  // Needs at least one road in the plan; the extent grows from the first.
  PlanRect extent = plan.roads.front().area;
  for (const CityPlan::Road& road : plan.roads) {
    extent.min = glm::min(extent.min, road.area.min);
    extent.max = glm::max(extent.max, road.area.max);
  }
  const PlanRect& g = plan.ground;
  // Grass fills the ground outside the roads' extent as four strips that do not overlap: two span
  // the full width in x, and the other two fit between them. A strip with no area is skipped.
  for (const PlanRect& verge : {PlanRect{g.min, {g.max.x, extent.min.y}}, PlanRect{{g.min.x, extent.max.y}, g.max},
                                PlanRect{{g.min.x, extent.min.y}, {extent.min.x, extent.max.y}},
                                PlanRect{{extent.max.x, extent.min.y}, {g.max.x, extent.max.y}}})
    if (verge.area() > 0.f) mesh.flat(verge, 0.f, city::kGrass);

  for (const CityPlan::Block& block : plan.blocks) {
    if (block.role == CityPlan::BlockRole::Buildings) mesh.flat(block.lot, 0.f, city::kPlaza);
    if (block.role == CityPlan::BlockRole::Park) mesh.flat(block.lot, 0.f, city::kParkGrass);
    const float h = block.kerbHeight;
    for (const PlanRect& strip : block.pavement) {
      const glm::vec2 c = strip.centre(), s = strip.size();
      mesh.flat(strip, h, city::kPavement);
      const glm::vec3 centre{c.x, h * 0.5f, c.y};
      const glm::vec3 y{0.f, h * 0.5f, 0.f}, x{s.x * 0.5f, 0.f, 0.f}, z{0.f, 0.f, s.y * 0.5f};
      // The edge vectors change sign from side to side so that first cross second points out of
      // the strip: here -z cross y gives +x. Flipping one sign would turn that face inwards.
      mesh.quad(centre + x, -z, y, city::kKerb);
      mesh.quad(centre - x, z, y, city::kKerb);
      mesh.quad(centre + z, x, y, city::kKerb);
      mesh.quad(centre - z, -x, y, city::kKerb);
    }
  }
}

void CityGroundBuilder::shapeHill(const CityPlan::Hill& hill, SceneMesh& mesh) {
  // Fewer than two samples either way make no cell, and the division below would be by zero.
  if (hill.columns < 2 || hill.rows < 2) return;
  // Samples lie on both borders of the area, so 5 columns make 4 cells.
  const glm::vec2 cell = hill.area.size() / glm::vec2(hill.columns - 1, hill.rows - 1);
  // Never below 1, so a flat hill does not divide by zero when the colour is picked.
  const float top = std::max(1.f, hill.top.y);
  auto vertex = [&](int x, int z) {
    const glm::vec2 p = hill.area.min + cell * glm::vec2(x, z);
    return glm::vec3(p.x, hill.heights[static_cast<size_t>(z * hill.columns + x)], p.y);
  };
  for (int z = 0; z + 1 < hill.rows; ++z)
    for (int x = 0; x + 1 < hill.columns; ++x) {
      // The corners run so that both triangles, split along a to c, face up. The heights of a and
      // c, averaged, give the cell its single colour: 5 and 7 under a top of 12 give an even mix.
      const glm::vec3 a = vertex(x, z), b = vertex(x, z + 1), c = vertex(x + 1, z + 1), d = vertex(x + 1, z);
      // Higher ground is drier: the slope reads as a slope even in flat light.
      const float t = glm::clamp((a.y + c.y) * 0.5f / top, 0.f, 1.f);
      const glm::vec4 colour = glm::mix(city::kGrass, city::kDryGrass, t);
      mesh.triangle(a, b, c, colour);
      mesh.triangle(a, c, d, colour);
    }
}

}  // namespace gx
