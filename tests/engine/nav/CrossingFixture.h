#pragma once

#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavGeometry.h"

namespace gx::test {

// Two pavement blocks either side of a road, joined only by a crossing at the east end; a
// third block stands alone to the east with a blocked-off kiosk in its middle. Small tiles,
// so routes run over several of them.
//
//   z 30 +---------------+
//        |       B       |
//   z 20 +-----------+---+
//        |   road    | X |          X: crossing, x 16..19
//   z 10 +-----------+---+          +---------+
//        |       A       |          |  C  []  |
//   z  0 +---------------+          +---------+
//        x 0            20          40        50
inline NavGeometry crossingFixture() {
  NavGeometry g;
  g.addQuad(0, 0, 20, 10, 0, NavArea::Pavement);
  g.addQuad(0, 10, 20, 20, 0, NavArea::Road);
  g.addQuad(16, 10, 19, 20, 0, NavArea::Crossing);
  g.addQuad(0, 20, 20, 30, 0, NavArea::Pavement);
  g.addQuad(40, 0, 50, 10, 0, NavArea::Pavement);
  g.addBlocker({44, -1, 4}, {46, 3, 6});
  return g;
}

inline NavBuildSettings fixtureSettings() {
  NavBuildSettings s;
  s.tileSize = 32;
  s.agentRadius = 0.3f;
  s.threads = 2;
  return s;
}

inline constexpr uint32_t kPedestrianMask = navAreaBit(NavArea::Pavement) | navAreaBit(NavArea::Crossing);

}  // namespace gx::test
