#pragma once

namespace gx {
class World;
}

// A city-sized scene for the render benchmarks: `objects` renderers (buildings from a few
// dozen merged meshes, lamps, trees, cars) on a 400 m square, a sun, and a camera above the
// streets looking across. Deterministic, so runs compare.
void buildBenchCity(gx::World& world, int objects);
