#pragma once

#include <filesystem>

#include "content/city/CityConfig.h"

namespace gx {

// data/city.toml of the game's content, where the game reads the city from.
std::filesystem::path defaultCityConfigPath();

// The city as shipped: data/city.toml as it was when the game was built, compiled in. It is
// what a missing or damaged file gives, and what a file keeps for every value it leaves out.
CityConfig builtInCityConfig();

// Reads the city's config. A missing or unparsable file is logged as one error naming the
// file (and the line, when there is one) and gives the built-in city; a value of the wrong
// type or out of range is logged the same way and keeps its built-in value, the rest of the
// file still counts.
CityConfig loadCityConfig(const std::filesystem::path& file);

}  // namespace gx
