#pragma once

#include <cstdint>

namespace gx {

class SceneBuild;

struct CitySceneOptions {
  bool deerMode = false;
  // Added to the run's seed: deer mode roams a city of its own over the same landmarks.
  uint64_t seedOffset = 0;
};

// The city scene (and deer mode) from the city plan, as a build of many pieces so that a
// background load shows progress and no single frame stalls for long: the plan, the
// ground, the buildings a few blocks at a time, landmarks, fittings, scatter, markers, the
// player and the sun, then the nav mesh (baked once per plan and cached in the data folder).
class CitySceneBuilder {
 public:
  static constexpr int kBlocksPerPiece = 6;

  static void build(SceneBuild& build, CitySceneOptions options = {});
};

}  // namespace gx
