#pragma once

namespace gx {

class Runtime;

// `sandbox vehicle` and the `vehicles` section of the state dump.
void registerVehicleCommands(Runtime& runtime);

}  // namespace gx
