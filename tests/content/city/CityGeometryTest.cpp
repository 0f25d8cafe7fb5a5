/*
 * Checks the walking surface, the blockers and the collision solids that CityGeometry derives from
 * one generated city plan. The fixture generates the plan, turns it into navigation geometry and
 * flattens the triangles into ground rectangles with a height and an area. The tests then ask
 * plain rectangle questions: which pieces connect, what covers a point, what blocks it. No nav
 * mesh is baked and no physics world is built here, so a failure points at the geometry itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <set>

#include "content/city/CityConfigFile.h"
#include "content/city/CityGenerator.h"
#include "content/city/CityGeometry.h"
#include "tests/engine/core/LogCapture.h"

namespace gx {
namespace {

// A nav triangle reduced to its bounding rectangle on the ground, where the rectangle's y holds
// world z. The height is that of the highest corner.
struct Triangle {
  PlanRect bounds;
  float height;
  NavArea area;
};

// Reads three indices and one area per triangle, so triangle t uses indices 3t to 3t + 2. For t =
// 2 those are 6, 7 and 8.
std::vector<Triangle> trianglesOf(const NavGeometry& nav) {
  std::vector<Triangle> out;
  for (size_t t = 0; t < nav.triangleCount(); ++t) {
    const glm::vec3 a = nav.vertices[nav.indices[t * 3]], b = nav.vertices[nav.indices[t * 3 + 1]],
                    c = nav.vertices[nav.indices[t * 3 + 2]];
    const glm::vec2 lo = glm::min(glm::min(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)), glm::vec2(c.x, c.z));
    const glm::vec2 hi = glm::max(glm::max(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)), glm::vec2(c.x, c.z));
    out.push_back({{lo, hi}, std::max({a.y, b.y, c.y}), nav.areas[t]});
  }
  return out;
}

// Groups of triangles of the given areas that a walker can step between: flat pieces sharing an
// edge, with no more than a kerb between them.
std::vector<int> islands(const std::vector<Triangle>& tris, uint32_t areaMask) {
  // A union-find over triangle numbers: group[i] points towards a representative, and a triangle
  // that points at itself is one. The pair loop is quadratic, which a single city can bear.
  std::vector<int> group(tris.size());
  std::iota(group.begin(), group.end(), 0);
  // Shortens the chain to the representative as it returns. It is a std::function because a plain
  // lambda cannot call itself by name.
  std::function<int(int)> root = [&](int i) { return group[i] == i ? i : group[i] = root(group[i]); };
  auto walkable = [&](const Triangle& t) { return (navAreaBit(t.area) & areaMask) != 0; };
  for (size_t i = 0; i < tris.size(); ++i) {
    if (!walkable(tris[i])) continue;
    for (size_t j = i + 1; j < tris.size(); ++j)
      if (walkable(tris[j]) && tris[i].bounds.touches(tris[j].bounds) &&
          std::abs(tris[i].height - tris[j].height) <= 0.4f)
        group[root(static_cast<int>(i))] = root(static_cast<int>(j));
  }
  // Resolved in a second pass, because a group may have been merged into another after its members
  // were linked. Triangles outside the mask keep -1.
  std::vector<int> out(tris.size(), -1);
  for (size_t i = 0; i < tris.size(); ++i)
    if (walkable(tris[i])) out[i] = root(static_cast<int>(i));
  return out;
}

// The first pavement triangle lying within the block's outer rectangle speaks for the block; -1
// means that there is none.
int islandOfBlock(const std::vector<Triangle>& tris, const std::vector<int>& island,
                  const CityPlan::Block& block) {
  for (size_t i = 0; i < tris.size(); ++i)
    if (tris[i].area == NavArea::Pavement && block.outer.contains(tris[i].bounds)) return island[i];
  return -1;
}

class CityGeometryTest : public ::testing::Test {
 protected:
  // The order of these members matters: the log is captured before the plan is generated, nav
  // reads plan, and tris reads nav.
  test::LogCapture log;
  CityPlan plan = CityGenerator::generate(21, builtInCityConfig());
  NavGeometry nav = CityGeometry::navigation(plan);
  std::vector<Triangle> tris = trianglesOf(nav);
};

TEST_F(CityGeometryTest, CrossingsJoinTheBlocksWhosePavementsAreOtherwiseIslands) {
  EXPECT_EQ(nav.problem(), "");
  const std::vector<int> withCrossings = islands(tris, CityGeometry::kWalkerAreas);
  const std::vector<int> pavementOnly = islands(tris, navAreaBit(NavArea::Pavement));
  const int joined = islandOfBlock(tris, withCrossings, plan.blocks[0]);
  std::set<int> separate;
  for (const CityPlan::Block& block : plan.blocks) {
    EXPECT_EQ(islandOfBlock(tris, withCrossings, block), joined)
        << "block " << block.grid.x << "," << block.grid.y;
    separate.insert(islandOfBlock(tris, pavementOnly, block));
  }
  // As many distinct islands as blocks means that no two blocks share one. A block without
  // pavement would add -1 as a value of its own, hence the next check.
  EXPECT_EQ(separate.size(), plan.blocks.size());
  EXPECT_EQ(separate.count(-1), 0u);
}

TEST_F(CityGeometryTest, RoadIsItsOwnAreaAndNothingWalkableLiesOnIt) {
  for (const CityPlan::Road& road : plan.roads) {
    // Samples the centre line every 7 units, starting 1 in from the end: a road from 0 is probed
    // at 1, 8, 15 and so on.
    for (float t = road.from + 1.f; t < road.to; t += 7.f) {
      const glm::vec2 p =
          road.axis == CityPlan::Axis::EastWest ? glm::vec2(t, road.coord) : glm::vec2(road.coord, t);
      int covering = 0;
      for (const Triangle& tri : tris) {
        if (!tri.bounds.contains(p, 1e-3f)) continue;
        ++covering;
        EXPECT_TRUE(tri.area == NavArea::Road || tri.area == NavArea::Crossing)
            << road.name << " at " << t << " has area " << static_cast<int>(tri.area);
      }
      EXPECT_GT(covering, 0) << road.name << " has a hole at " << t;
    }
  }
  for (const Triangle& pavement : tris) {
    if (pavement.area != NavArea::Pavement) continue;
    for (const Triangle& other : tris) {
      if (other.area == NavArea::Road || other.area == NavArea::Crossing) {
        // Asks for overlap and not for touching, since crossings must touch the pavements for the
        // islands to join.
        ASSERT_FALSE(pavement.bounds.overlaps(other.bounds));
      }
    }
  }
}

TEST_F(CityGeometryTest, RoomsAreInteriorWithTheDoorwayOpenAndSolidBuildingsAreBlocked) {
  // Takes ground points, so p.y is compared with z. Blockers that start above ground level do not
  // count.
  auto blocked = [&](glm::vec2 p) {
    return std::any_of(nav.blockers.begin(), nav.blockers.end(), [&](const NavGeometry::Blocker& b) {
      return p.x >= b.min.x && p.x <= b.max.x && p.y >= b.min.z && p.y <= b.max.z && b.min.y <= 0.f;
    });
  };
  const CityGeometry::Collision solids = CityGeometry::collision(plan);
  // Looks at a slice at height 1 through the untagged boxes. A box centred at 1.5 and 3 high spans
  // 0 to 3 and counts; one that starts at 2 does not.
  auto solid = [&](glm::vec2 p) {
    return std::any_of(solids.boxes.begin(), solids.boxes.end(), [&](const CityGeometry::SolidBox& s) {
      const glm::vec3 lo = s.box.centre - s.box.size * 0.5f, hi = s.box.centre + s.box.size * 0.5f;
      return s.tag.empty() && p.x >= lo.x && p.x <= hi.x && p.y >= lo.z && p.y <= hi.z && lo.y <= 1.f &&
             hi.y >= 1.f;
    });
  };
  int rooms = 0;
  for (const CityPlan::Building& building : plan.buildings) {
    const glm::vec2 centre = building.footprint.centre();
    if (!building.interior) {
      EXPECT_TRUE(blocked(centre));
      EXPECT_TRUE(solid(centre));
      continue;
    }
    ++rooms;
    const bool interior = std::any_of(tris.begin(), tris.end(), [&](const Triangle& t) {
      return t.area == NavArea::Interior && t.bounds.contains(centre);
    });
    EXPECT_TRUE(interior);
    EXPECT_FALSE(blocked(centre));
    EXPECT_FALSE(solid(centre));
    const glm::vec2 door{building.door.x, building.door.z};
    EXPECT_FALSE(blocked(door)) << "doorway of building at " << centre.x << "," << centre.y;
    EXPECT_FALSE(solid(door));
    // Swapping the components of an axis-aligned front gives the direction along the wall: (0, 1)
    // becomes (1, 0). With a door 1.2 wide the probe lies 0.8 from its middle, 0.2 past the
    // opening, where the wall must stand.
    EXPECT_TRUE(
        solid(door + glm::vec2(building.front.y, building.front.x) * (building.doorWidth * 0.5f + 0.2f)));
  }
  // Without a room in the plan, the doorway checks above would pass without having run.
  EXPECT_GT(rooms, 0);
}

TEST_F(CityGeometryTest, GroundMeshCarriesTheHillTop) {
  const CityGeometry::Collision solids = CityGeometry::collision(plan);
  float highest = 0.f;
  for (size_t i = 0; i < solids.ground.indices.size(); i += 3)
    for (size_t k = 0; k < 3; ++k) {
      const glm::vec3 v = solids.ground.vertices[solids.ground.indices[i + k]];
      // Distance is measured on the ground only, so height plays no part in choosing vertices. If
      // none is near the top, highest stays 0.
      if (glm::distance(glm::vec2(v.x, v.z), glm::vec2(plan.hill.top.x, plan.hill.top.z)) < 2.f)
        highest = std::max(highest, v.y);
    }
  EXPECT_NEAR(highest, plan.hill.top.y, 0.5f);
}

}  // namespace
}  // namespace gx
