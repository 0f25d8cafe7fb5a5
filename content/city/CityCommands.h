#pragma once

#include <filesystem>

#include "engine/core/Runtime.h"

namespace gx {

// Adds "city plan [seed]": generates the plan from the city config and prints its summary.
// Without a seed it uses the run's seed, the one the city scene is built from.
void registerCityCommands(Runtime& runtime, std::filesystem::path configFile = {});

}  // namespace gx
