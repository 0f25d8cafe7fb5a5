#pragma once

#include "engine/nav/NavGeometry.h"

namespace gx::bench {

// A city-like grid for measuring: square blocks of pavement with a building on each, roads
// between them, a crossing over every road next to each junction, and a park now and then.
NavGeometry cityGrid(float size, float blockPitch = 60.f, float roadWidth = 10.f);

}  // namespace gx::bench
