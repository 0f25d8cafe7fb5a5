#pragma once

namespace gx {

class SceneBuild;

// Scene number of the vehicle sandbox; beside the render sandbox, far above the game's.
inline constexpr int kVehicleSandboxScene = 901;

// Flat ground with a few ramps, a sun, and one drivable car with a chase view.
void buildVehicleSandbox(SceneBuild& build);

}  // namespace gx
