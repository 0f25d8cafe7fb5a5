/*
 * Lays out a closed traffic loop and the places where cars start. plan() grows a patch of blocks,
 * traces its outline into legs one block long and turns each leg into two lane points, from which
 * come the targets, the markers and the starts of driven cars; parkCars then uses kerbs the loop
 * does not drive along. The plan's roads and junctions must exist first, as lanePoint reads them.
 * growPatch and parkCars share one random source, so an extra draw in the first changes where cars
 * park.
 */
#include "content/city/TrafficPlanner.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/trigonometric.hpp>
#include <map>
#include <set>
#include <tuple>

namespace gx {

void TrafficPlanner::plan() {
  const std::vector<Leg> loop = outline(growPatch());
  for (const Leg& leg : loop) {
    plan_.carTargets.push_back(lanePoint(leg, true, false));
    plan_.carTargets.push_back(lanePoint(leg, false, false));
  }
  if (plan_.carTargets.empty()) return;
  // Repeating the first point closes the loop: a one-block patch has four legs, so eight points
  // and then the first again. The marker loop stops before that copy, and k / 2 finds the leg
  // because each leg added two points.
  plan_.carTargets.push_back(plan_.carTargets.front());

  // A marker on every destination: reaching it sends the car on to the next point.
  for (size_t k = 0; k + 1 < plan_.carTargets.size(); ++k) {
    const Leg& leg = loop[k / 2];
    const glm::vec2 dir = glm::vec2(leg.to - leg.from);
    const glm::vec3 p = plan_.carTargets[k];
    const glm::vec2 extent = glm::abs(dir) * 2.f + (glm::vec2(1.f) - glm::abs(dir)) * 3.f;
    plan_.carNavMarkers.push_back(
        {{p + glm::vec3(0.f, 1.f, 0.f), {extent.x, 2.f, extent.y}}, CitySite::yawOf(dir)});
  }

  // AI-driven cars start spread round the loop, each heading for the end of its leg.
  const int legs = static_cast<int>(loop.size());
  for (int k = 0; k < config_.aiCars && legs > 0; ++k) {
    // Integer division spreads the cars: with 8 legs and 3 cars they start on legs 0, 2 and 5.
    const Leg& leg = loop[static_cast<size_t>(k * legs / std::max(1, config_.aiCars))];
    const glm::vec3 a = lanePoint(leg, true, false);
    const glm::vec3 b = lanePoint(leg, false, false);
    plan_.carSpawns.push_back({{(a + b) * 0.5f, CitySite::yawOf(glm::vec2(leg.to - leg.from))}, true, b});
  }
  parkCars(loop);
}

std::vector<bool> TrafficPlanner::growPatch() {
  const int n = plan_.blocksPerSide;
  std::vector<bool> patch(static_cast<size_t>(n * n), false);
  const int target = std::clamp(config_.routeBlocks, 1, n * n);
  patch[static_cast<size_t>(site_.random.range(0, n * n))] = true;
  for (int have = 1; have < target;) {
    std::vector<int> frontier;
    for (int i = 0; i < n * n; ++i) {
      if (patch[static_cast<size_t>(i)]) continue;
      const int x = i % n, z = i / n;
      const bool touching =
          (x > 0 && patch[static_cast<size_t>(i - 1)]) || (x + 1 < n && patch[static_cast<size_t>(i + 1)]) ||
          (z > 0 && patch[static_cast<size_t>(i - n)]) || (z + 1 < n && patch[static_cast<size_t>(i + n)]);
      if (touching) frontier.push_back(i);
    }
    bool grew = false;
    // A block that breaks the rules is taken out again and not retried this round, though the next
    // round rebuilds the frontier and may offer it once more. The patch therefore satisfies
    // patchAllowed after every round. If no candidate fits, growth ends short of the target.
    while (!frontier.empty() && !grew) {
      const size_t pick = static_cast<size_t>(site_.random.range(0, static_cast<int>(frontier.size())));
      const int cell = frontier[pick];
      frontier.erase(frontier.begin() + static_cast<long>(pick));
      patch[static_cast<size_t>(cell)] = true;
      if (patchAllowed(patch)) {
        grew = true;
        ++have;
      } else {
        patch[static_cast<size_t>(cell)] = false;
      }
    }
    if (!grew) break;
  }
  return patch;
}

bool TrafficPlanner::patchAllowed(const std::vector<bool>& patch) const {
  const int n = plan_.blocksPerSide;
  auto in = [&](int x, int z) {
    return x >= 0 && z >= 0 && x < n && z < n && patch[static_cast<size_t>(z * n + x)];
  };
  // Two blocks meeting only at a corner would make the outline pass one junction twice.
  for (int z = -1; z < n; ++z)
    for (int x = -1; x < n; ++x) {
      const bool a = in(x, z), b = in(x + 1, z), c = in(x, z + 1), d = in(x + 1, z + 1);
      if ((a && d && !b && !c) || (b && c && !a && !d)) return false;
    }
  // A hole would give a second outline; every outside block must reach the border.
  const int m = n + 2;
  // A ring of outside cells surrounds the grid, so block (x, z) sits at (x + 1, z + 1) and the
  // flood from cell 0 can go right round the patch. With eight blocks about an empty one, the
  // flood never enters the middle and the patch is refused.
  std::vector<bool> seen(static_cast<size_t>(m * m), false);
  std::vector<int> open{0};
  seen[0] = true;
  while (!open.empty()) {
    const int cell = open.back();
    open.pop_back();
    const int x = cell % m, z = cell / m;
    for (auto [dx, dz] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      const int nx = x + dx, nz = z + dz;
      if (nx < 0 || nz < 0 || nx >= m || nz >= m) continue;
      const size_t next = static_cast<size_t>(nz * m + nx);
      if (seen[next] || in(nx - 1, nz - 1)) continue;
      seen[next] = true;
      open.push_back(static_cast<int>(next));
    }
  }
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x)
      if (!in(x, z) && !seen[static_cast<size_t>((z + 1) * m + x + 1)]) return false;
  return true;
}

std::vector<TrafficPlanner::Leg> TrafficPlanner::outline(const std::vector<bool>& patch) const {
  const int n = plan_.blocksPerSide;
  auto in = [&](int x, int z) {
    return x >= 0 && z >= 0 && x < n && z < n && patch[static_cast<size_t>(z * n + x)];
  };
  // Each outline edge keeps the patch on its left, so following them goes anticlockwise.
  auto key = [](glm::ivec2 p) { return std::pair{p.y, p.x}; };
  // Keyed by the corner where an edge starts. patchAllowed rules out corners with two outgoing
  // edges, which would overwrite each other here. A side shared by two patch blocks is no edge, so
  // two neighbours give six legs.
  std::map<std::pair<int, int>, glm::ivec2> next;
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      if (!in(x, z)) continue;
      if (!in(x, z - 1)) next[key({x, z})] = {x + 1, z};
      if (!in(x + 1, z)) next[key({x + 1, z})] = {x + 1, z + 1};
      if (!in(x, z + 1)) next[key({x + 1, z + 1})] = {x, z + 1};
      if (!in(x - 1, z)) next[key({x, z + 1})] = {x, z};
    }
  std::vector<Leg> loop;
  if (next.empty()) return loop;
  const glm::ivec2 start{next.begin()->first.second, next.begin()->first.first};
  glm::ivec2 at = start;
  do {
    const glm::ivec2 to = next.at(key(at));
    loop.push_back({at, to});
    at = to;
  } while (at != start && loop.size() <= next.size());
  return loop;
}

glm::vec3 TrafficPlanner::lanePoint(const Leg& leg, bool start, bool kerbSide) const {
  const int n = plan_.blocksPerSide;
  const glm::ivec2 step = leg.to - leg.from;
  const bool eastWest = step.y == 0;
  const int direction = eastWest ? step.x : step.y;
  // East-west roads come first, by z, then north-south ones, by x: with n = 4, the road at z = 2
  // is entry 2 and the one at x = 2 is entry 7. The road must have a lane in the leg's direction.
  const CityPlan::Road& road = plan_.roads[static_cast<size_t>(eastWest ? leg.from.y : n + 1 + leg.from.x)];
  const CityPlan::Lane* lane = nullptr;
  for (const CityPlan::Lane& l : road.lanes) {
    if (l.direction != direction) continue;
    const bool better = !lane || (kerbSide ? std::abs(l.offset) > std::abs(lane->offset)
                                           : std::abs(l.offset) < std::abs(lane->offset));
    if (better) lane = &l;
  }
  const glm::ivec2 at = start ? leg.from : leg.to;
  const CityPlan::Junction& j = plan_.junctions[static_cast<size_t>(at.y * (n + 1) + at.x)];
  // Puts the point on the junction's edge, ahead of its centre at the start of a leg and short of
  // it at the end. Going east between 10 m junctions centred at 0 and 60, x runs from 5 to 55.
  const float sign = static_cast<float>(direction) * (start ? 1.f : -1.f);
  float across = road.coord + lane->offset;
  // Shifts outwards to 1.3 m from the lane's outer edge: a 3.5 m lane at offset 5.25 moves by 0.45
  // to 5.7, its edge being at 7.
  if (kerbSide) across += (lane->offset > 0.f ? 1.f : -1.f) * (lane->width * 0.5f - 1.3f);
  if (eastWest) return {j.centre.x + sign * j.area.size().x * 0.5f, 0.f, across};
  return {across, 0.f, j.centre.y + sign * j.area.size().y * 0.5f};
}

void TrafficPlanner::parkCars(const std::vector<Leg>& loop) {
  const int n = plan_.blocksPerSide;
  std::set<std::tuple<int, int, int, int>> onRoute;
  // Legs are stored with their direction, so the opposite side of a road on the loop stays open
  // for parking.
  for (const Leg& leg : loop) onRoute.insert({leg.from.x, leg.from.y, leg.to.x, leg.to.y});
  // Parked cars stand at the kerb of legs the traffic does not drive in that direction, three
  // slots per leg, away from the crossings at its ends.
  struct Slot {
    Leg leg;
    float t;
  };
  std::vector<Slot> slots;
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x)
      for (glm::ivec2 step : {glm::ivec2{1, 0}, glm::ivec2{-1, 0}, glm::ivec2{0, 1}, glm::ivec2{0, -1}}) {
        const glm::ivec2 to = glm::ivec2{x, z} + step;
        if (to.x < 0 || to.y < 0 || to.x > n || to.y > n) continue;
        if (onRoute.count({x, z, to.x, to.y})) continue;
        for (float t : {0.3f, 0.5f, 0.7f}) slots.push_back({{{x, z}, to}, t});
      }
  for (int k = 0; k < config_.parkedCars && !slots.empty(); ++k) {
    const size_t pick = static_cast<size_t>(site_.random.range(0, static_cast<int>(slots.size())));
    // Copied because the erase moves another slot into this place. Erasing keeps two cars out of
    // one slot, and parking stops early once the slots run out.
    const Slot slot = slots[pick];
    slots.erase(slots.begin() + static_cast<long>(pick));
    const glm::vec3 a = lanePoint(slot.leg, true, true);
    const glm::vec3 b = lanePoint(slot.leg, false, true);
    plan_.carSpawns.push_back(
        {{a + (b - a) * slot.t, CitySite::yawOf(glm::vec2(slot.leg.to - slot.leg.from))}, false, {}});
  }
}

}  // namespace gx
